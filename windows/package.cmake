# Makes the Windows package, a zip of one folder: hexmonger.exe, README.txt
# for Windows users, tasks.json (a Visual Studio Code task) and LICENSE.txt,
# the texts with Windows line endings, every file dated the release's day.
# Run by windows_package (windows/CMakeLists.txt) with
#   -DPROGRAM= -DSOURCE= -DSTAGE= -DFOLDER= -DZIP= -DDATE=
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE}/${FOLDER})
file(COPY ${PROGRAM} DESTINATION ${STAGE}/${FOLDER})
file(COPY ${SOURCE}/windows/tasks.json DESTINATION ${STAGE}/${FOLDER})
foreach(pair "windows/README.txt|README.txt" "LICENSE|LICENSE.txt")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  file(READ ${SOURCE}/${from} text)
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${STAGE}/${FOLDER}/${to} "${text}")
endforeach()
file(REMOVE ${ZIP})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip --mtime=${DATE} ${FOLDER}
  WORKING_DIRECTORY ${STAGE}
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "the zip ${ZIP} could not be made")
endif()

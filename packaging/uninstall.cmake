# Removes what `cmake --install` installed, as the install manifest lists it,
# and the program's own folders (those named hexmonger) once they are empty;
# nothing else. Run by the uninstall target:
#   cmake --build build --target uninstall
# Usage: cmake -DMANIFEST=<build folder>/install_manifest.txt -P uninstall.cmake
# As with cmake --install, DESTDIR in the environment puts the whole tree
# under that folder.
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to remove: ${MANIFEST} is missing. It is written by cmake --install.")
endif()
file(STRINGS "${MANIFEST}" installed)
set(folders)
foreach(listed IN LISTS installed)
  set(path "$ENV{DESTDIR}${listed}")
  if(EXISTS "${path}" OR IS_SYMLINK "${path}")
    file(REMOVE "${path}")
    message(STATUS "Removed ${path}")
  endif()
  get_filename_component(folder "${path}" DIRECTORY)
  get_filename_component(name "${folder}" NAME)
  if(name STREQUAL "hexmonger")
    list(APPEND folders "${folder}")
  endif()
endforeach()
list(REMOVE_DUPLICATES folders)
foreach(folder IN LISTS folders)
  file(GLOB left LIST_DIRECTORIES true "${folder}/*" "${folder}/.*")
  if(IS_DIRECTORY "${folder}" AND NOT left)
    file(REMOVE_RECURSE "${folder}")
    message(STATUS "Removed ${folder}/")
  endif()
endforeach()

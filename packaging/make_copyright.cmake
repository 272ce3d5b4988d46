# Writes the Debian copyright file (the machine-readable format) from the
# project's LICENSE, so that the two never say different things.
#   cmake -DLICENSE_FILE=... -DOUTPUT=... -DHOMEPAGE=... -P make_copyright.cmake
file(READ "${LICENSE_FILE}" license)
string(REGEX MATCH "Copyright \\(c\\) [^\n]*" copyright_line "${license}")
string(REGEX REPLACE "^Copyright \\(c\\) " "" holder "${copyright_line}")
# The licence's words are what follows the copyright notice's blank line;
# in the copyright file each line is indented and a blank line is " .".
string(FIND "${license}" "${copyright_line}" at)
string(SUBSTRING "${license}" ${at} -1 terms)
string(REGEX REPLACE "^[^\n]*\n\n" "" terms "${terms}")
string(STRIP "${terms}" terms)
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " body " ${terms}")
string(APPEND body "\n")
file(WRITE "${OUTPUT}"
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Hexmonger
Source: ${HOMEPAGE}

Files: *
Copyright: ${holder}
License: Expat
Comment: The MIT licence (SPDX identifier MIT), as in the LICENSE file of the
 source. It covers the program and its own pictures, music and texts.

License: Expat
${body}")

# Renders the manual page as plain text, with CR LF line ends, and as HTML,
# both with groff (Debian package groff), for the Windows package.
#
#   cmake -DGROFF=PATH -DPAGE=chain65.1 -DTEXT=chain65.txt -DHTML=chain65.html
#         -P render_manual.cmake

# render DEVICE VAR [OPTION...]: the page through groff's DEVICE, into VAR.
function(render device var)
  execute_process(COMMAND ${GROFF} -man -ww -T${device} ${ARGN} ${PAGE}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT err STREQUAL "")
    message(FATAL_ERROR "groff -T${device} ${PAGE}: status ${status}\n${err}")
  endif()
  set(${var} "${out}" PARENT_SCOPE)
endfunction()

# Plain characters only: no bold or underline by overstriking.
render(ascii text -P-c -P-b -P-u)
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${TEXT} "${text}")

# The same page gives the same file: no creation date.
render(html html)
string(REGEX REPLACE "<!-- CreationDate:[^\n]*\n" "" html "${html}")
file(WRITE ${HTML} "${html}")

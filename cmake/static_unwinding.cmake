# How the static chain65 program finds its unwind tables when a run ends
# early (the exception that carries the exit status).
#
# Included from the top CMakeLists.txt once the program is linked statically:
#     include(cmake/static_unwinding.cmake)
#
# GCC links a static program with the start files of static programs
# (crtbeginT.o), which register the program's unwind tables with the
# unwinder at start. The first exception thrown then sorts every table entry
# of the program, the C and C++ libraries' included: about 4 million
# instructions, a third of a millisecond, in each run that ends with an
# error, where a whole run on a small source takes 0.2 million. Linked with
# the start files of a dynamic program (crtbegin.o), which register nothing,
# and with the linker's index of the tables (--eh-frame-hdr), the unwinder
# finds an entry through the program header by binary search instead.
#
# Applied only when a static program so linked throws and catches, runs its
# constructors and returns: otherwise the program keeps GCC's own start files.

set(CHAIN65_UNWIND_HEAD "")
set(CHAIN65_UNWIND_TAIL "")
foreach(file crt1.o crti.o crtbegin.o crtend.o crtn.o)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${file}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  if(failed OR NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(STATUS "chain65: ${file} not found, GCC's static start files kept")
    return()
  endif()
  if(file MATCHES "^crt(1|i|begin)")
    list(APPEND CHAIN65_UNWIND_HEAD ${path})
  else()
    list(APPEND CHAIN65_UNWIND_TAIL ${path})
  endif()
endforeach()
# The start files before the objects; the libraries, then the end files, last.
set(CHAIN65_UNWIND_HEAD -nostartfiles -Wl,--eh-frame-hdr ${CHAIN65_UNWIND_HEAD})
set(CHAIN65_UNWIND_TAIL -Wl,--start-group -lstdc++ -lm -lc -lgcc -lgcc_eh -Wl,--end-group
                        ${CHAIN65_UNWIND_TAIL})

set(probe_source ${CMAKE_BINARY_DIR}/static_unwinding_probe.cpp)
file(WRITE ${probe_source} "
#include <stdexcept>
static int constructed = 0;
struct Early { Early() { constructed = 1; } } early;
[[gnu::noinline]] void stop(int status) { throw std::runtime_error(status == 3 ? \"3\" : \"?\"); }
int main(int argc, char **) {
  try {
    stop(argc + 2);
  } catch (const std::runtime_error &e) {
    return constructed == 1 && e.what()[0] == '3' ? 0 : 1;
  }
  return 1;
}
")
try_run(CHAIN65_UNWIND_RUNS CHAIN65_UNWIND_LINKS ${CMAKE_BINARY_DIR}/static_unwinding_probe
        ${probe_source}
        CMAKE_FLAGS -DCMAKE_CXX_STANDARD=20
        LINK_OPTIONS -static ${CHAIN65_UNWIND_HEAD}
        LINK_LIBRARIES ${CHAIN65_UNWIND_TAIL})
if(CHAIN65_UNWIND_LINKS AND CHAIN65_UNWIND_RUNS EQUAL 0)
  target_link_options(chain65 PRIVATE ${CHAIN65_UNWIND_HEAD})
  target_link_libraries(chain65 PRIVATE ${CHAIN65_UNWIND_TAIL})
  message(STATUS "chain65: static program with the unwind table index")
else()
  message(STATUS "chain65: GCC's static start files kept (the probe did not link or run)")
endif()

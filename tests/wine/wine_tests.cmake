# The tests of chain65.exe, cross-built for Windows, run under Wine (Debian
# package wine64): every suite of the native program, the keyboard break and
# the zip package. One Wine session, opened by the wine/session fixture,
# serves them all. Included from tests/CMakeLists.txt in a Windows build.

# Debian puts the wine64 loader in its own folder, off the PATH.
find_program(CHAIN65_WINE NAMES wine64 wine PATHS /usr/lib/wine /usr/lib64/wine)
find_program(CHAIN65_WINESERVER NAMES wineserver64 wineserver PATHS /usr/lib/wine /usr/lib64/wine)
if(NOT CHAIN65_WINE OR NOT CHAIN65_WINESERVER)
  message(WARNING "wine64 not found: no test of chain65.exe registered (apt-get install wine64)")
  return()
endif()

set(wine_dir ${CMAKE_CURRENT_LIST_DIR})
set(CHAIN65_WINE_ROOT ${CMAKE_BINARY_DIR}/wine)
configure_file(${wine_dir}/wine-run.in ${CHAIN65_WINE_ROOT}/wine-run @ONLY)
# BUILD/chain65 runs BUILD/chain65.exe, as the tests call a program.
configure_file(${wine_dir}/chain65.in ${CMAKE_BINARY_DIR}/chain65 @ONLY)
set(chain65_wine ${CMAKE_BINARY_DIR}/chain65)
set(cases_dir ${PROJECT_SOURCE_DIR}/tests/e2e/cases)

add_test(NAME wine/session_start
         COMMAND bash ${wine_dir}/session.sh start ${CHAIN65_WINE_ROOT} ${CHAIN65_WINESERVER} ${cases_dir})
add_test(NAME wine/session_stop
         COMMAND bash ${wine_dir}/session.sh stop ${CHAIN65_WINE_ROOT} ${CHAIN65_WINESERVER} ${cases_dir})
set_tests_properties(wine/session_start PROPERTIES FIXTURES_SETUP wine)
set_tests_properties(wine/session_stop PROPERTIES FIXTURES_CLEANUP wine)

include(${PROJECT_SOURCE_DIR}/tests/program_tests.cmake)
chain65_add_program_tests(wine/ chain65 RUN_WITH ${chain65_wine}
                          CASE_RUNNER ${wine_dir}/run_case.sh FIXTURE wine)

# chain65-sim.exe's options, errors and bad files, the native suite's cases.
# BUILD/chain65-sim runs BUILD/chain65-sim.exe as BUILD/chain65 does chain65.exe.
configure_file(${wine_dir}/chain65.in ${CMAKE_BINARY_DIR}/chain65-sim @ONLY)
file(GLOB sim_cases LIST_DIRECTORIES true CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/sim/cases/*)
foreach(case_dir ${sim_cases})
  if(IS_DIRECTORY ${case_dir})
    get_filename_component(case_name ${case_dir} NAME)
    add_test(NAME wine/sim/${case_name}
             COMMAND bash ${wine_dir}/run_case.sh ${CMAKE_BINARY_DIR}/chain65-sim
                     ${PROJECT_SOURCE_DIR}/data/optable.dat ${case_dir})
    set_tests_properties(wine/sim/${case_name} PROPERTIES FIXTURES_REQUIRED wine
                                                          SKIP_RETURN_CODE 77)
    chain65_time_limit(120 wine/sim/${case_name})
  endif()
endforeach()

# Faults at the operating-system edge, in the end-to-end format. (The
# read-only file system is left out: Wine's server, which opens the files,
# lives outside the run's private mount namespace.)
foreach(fault_set inputs outputs)
  file(GLOB fault_cases LIST_DIRECTORIES true CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/tests/faults/${fault_set}/*)
  foreach(case_dir ${fault_cases})
    if(IS_DIRECTORY ${case_dir})
      get_filename_component(case_name ${case_dir} NAME)
      add_test(NAME wine/faults/${fault_set}/${case_name}
               COMMAND bash ${wine_dir}/run_case.sh ${chain65_wine}
                       ${PROJECT_SOURCE_DIR}/data/optable.dat ${case_dir})
      add_test(NAME wine/faults-W/${fault_set}/${case_name}
               COMMAND bash ${wine_dir}/run_case.sh ${chain65_wine}
                       ${PROJECT_SOURCE_DIR}/data/optable.dat ${case_dir} --warnings)
      set_tests_properties(wine/faults/${fault_set}/${case_name}
                           wine/faults-W/${fault_set}/${case_name} PROPERTIES
                           FIXTURES_REQUIRED wine SKIP_RETURN_CODE 77)
      chain65_time_limit(120 wine/faults/${fault_set}/${case_name}
                         wine/faults-W/${fault_set}/${case_name})
    endif()
  endforeach()
endforeach()

# A keyboard break ends the run with exit status 255.
add_test(NAME wine/signals/ctrl_c COMMAND bash ${PROJECT_SOURCE_DIR}/tests/signals/ctrl_c.sh
                                          ${chain65_wine} ${PROJECT_SOURCE_DIR}/data/optable.dat)
set_tests_properties(wine/signals/ctrl_c PROPERTIES FIXTURES_REQUIRED wine)
chain65_time_limit(120 wine/signals/ctrl_c)

# The language server answers initialize, shuts down and exits with 0.
if(TARGET chain65-lsp)
  add_test(NAME wine/lsp/initialize
           COMMAND bash ${wine_dir}/lsp_initialize.sh ${CHAIN65_WINE_ROOT}/wine-run
                   $<TARGET_FILE:chain65-lsp>)
  set_tests_properties(wine/lsp/initialize PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 300)
endif()

# The zip unpacks and its chain65.exe assembles every example.
add_test(NAME wine/packaging/zip
         COMMAND bash ${PROJECT_SOURCE_DIR}/tests/packaging/zip.sh ${CMAKE_BINARY_DIR}
                 ${CHAIN65_WINE_ROOT}/wine-run ${CMAKE_OBJDUMP})
set_tests_properties(wine/packaging/zip PROPERTIES FIXTURES_REQUIRED wine RUN_SERIAL TRUE)
chain65_time_limit(600 wine/packaging/zip)

# chain65_time_limit(SECONDS TEST...): ctest stops each TEST after SECONDS
# with SIGKILL, which no trap sees; its scripts stop themselves 20 seconds
# before (CHAIN65_TIME_LIMIT, read by tests/scratch.sh and tests/scratch.py),
# in time to remove their scratch folders.
function(chain65_time_limit seconds)
  math(EXPR own "${seconds} - 20")
  set_tests_properties(${ARGN} PROPERTIES TIMEOUT ${seconds} ENVIRONMENT CHAIN65_TIME_LIMIT=${own})
endfunction()

# The suites that run a chain65 program as a whole: the end-to-end cases, the
# opcode conformance against cc65's ca65, programs run in cc65's sim65, and
# the shipped examples. Used for the native program, the node program and
# the Windows program under Wine.
#
#   chain65_add_program_tests(PREFIX TARGET [RUN_WITH SCRIPT] [CASE_RUNNER SCRIPT]
#                             [FIXTURE NAME])
# registers every suite for the program built by TARGET, each test's name
# starting with PREFIX. RUN_WITH names a script that runs that program, when
# it does not run by itself (a program for another system); CASE_RUNNER
# stands in for e2e/run_case.sh (it may skip a case with exit status 77);
# every test requires the ctest fixture NAME.
function(chain65_add_program_tests prefix target)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "RUN_WITH;CASE_RUNNER;FIXTURE" "")
  set(tests_dir ${PROJECT_SOURCE_DIR}/tests)
  set(optable ${PROJECT_SOURCE_DIR}/data/optable.dat)
  set(program $<TARGET_FILE:${target}>)
  if(arg_RUN_WITH)
    set(program ${arg_RUN_WITH})
  endif()
  set(case_runner ${tests_dir}/e2e/run_case.sh)
  if(arg_CASE_RUNNER)
    set(case_runner ${arg_CASE_RUNNER})
  endif()
  set(registered)

  # End-to-end cases: one folder each under e2e/cases. Each runs a second
  # time with -W, which must leave standard output, files and status alone.
  file(GLOB cases LIST_DIRECTORIES true CONFIGURE_DEPENDS ${tests_dir}/e2e/cases/*)
  foreach(case_dir ${cases})
    if(IS_DIRECTORY ${case_dir})
      get_filename_component(case_name ${case_dir} NAME)
      add_test(NAME ${prefix}e2e/${case_name}
               COMMAND bash ${case_runner} ${program} ${optable} ${case_dir})
      add_test(NAME ${prefix}e2e-W/${case_name}
               COMMAND bash ${case_runner} ${program} ${optable} ${case_dir} --warnings)
      # A case whose set-up the machine cannot make is skipped (77).
      set_tests_properties(${prefix}e2e/${case_name} ${prefix}e2e-W/${case_name}
                           PROPERTIES SKIP_RETURN_CODE 77)
      # A case takes well under a second: one that hangs fails in two minutes.
      chain65_time_limit(120 ${prefix}e2e/${case_name} ${prefix}e2e-W/${case_name})
      list(APPEND registered ${prefix}e2e/${case_name} ${prefix}e2e-W/${case_name})
    endif()
  endforeach()

  # Suites held against tools nobody here wrote: cc65's ca65 as a peer
  # assembler, and its sim65 simulator to run assembled programs. Without the
  # tool a suite is skipped, and says why.
  set(needs bash ${tests_dir}/needs.sh)
  add_test(NAME ${prefix}conformance/opcodes
           COMMAND ${needs} ca65:cc65 bash ${tests_dir}/conformance/run.sh ${program} ${optable})
  add_test(NAME ${prefix}sim65/programs
           COMMAND ${needs} sim65:cc65 bash ${tests_dir}/sim65/run.sh ${program} ${optable})
  list(APPEND registered ${prefix}conformance/opcodes ${prefix}sim65/programs)

  # Every shipped example assembles to its expected bytes (skipped when a
  # tool for one of its checks is missing).
  add_test(NAME ${prefix}examples/assemble
           COMMAND bash ${tests_dir}/examples/run.sh ${program} ${optable})
  list(APPEND registered ${prefix}examples/assemble)
  set_tests_properties(${prefix}conformance/opcodes ${prefix}sim65/programs
                       ${prefix}examples/assemble PROPERTIES SKIP_RETURN_CODE 77)
  chain65_time_limit(600 ${prefix}conformance/opcodes ${prefix}sim65/programs
                     ${prefix}examples/assemble)

  if(arg_FIXTURE)
    set_tests_properties(${registered} PROPERTIES FIXTURES_REQUIRED ${arg_FIXTURE})
  endif()
endfunction()

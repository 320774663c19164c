# Installation and the zip package of chain65 for Windows.
#
# Included from cmake/install.cmake in a Windows build. The zip holds one
# folder, chain65-VERSION-win64, with
#     chain65.exe                 statically linked: no DLL beyond Windows' own
#     chain65-sim.exe             the simulator, linked the same way
#     chain65-lsp.exe             the language server, when it is built
#     optable.dat                 copy it to the folder where you assemble
#     chain65.txt, chain65.html   the manual (rendered with groff)
#     chain65-sim.txt, .html      the simulator's manual
#     README.md
#     examples\...                each example with its expected\ folder
#   cpack -G ZIP  (in BUILD)      builds chain65-VERSION-win64.zip

install(TARGETS chain65 chain65-sim RUNTIME DESTINATION .)
if(TARGET chain65-lsp)
  install(TARGETS chain65-lsp RUNTIME DESTINATION .)
endif()
install(FILES "${PROJECT_SOURCE_DIR}/data/optable.dat" "${PROJECT_SOURCE_DIR}/README.md"
        DESTINATION .)
install(DIRECTORY "${PROJECT_SOURCE_DIR}/examples/" DESTINATION examples
        PATTERN .gitattributes EXCLUDE)

find_program(CHAIN65_GROFF groff)
if(CHAIN65_GROFF)
  set(manual_text "${CMAKE_BINARY_DIR}/chain65.txt")
  set(manual_html "${CMAKE_BINARY_DIR}/chain65.html")
  add_custom_command(
    OUTPUT "${manual_text}" "${manual_html}"
    COMMAND "${CMAKE_COMMAND}" -DGROFF=${CHAIN65_GROFF} -DPAGE=${PROJECT_SOURCE_DIR}/man/chain65.1
            -DTEXT=${manual_text} -DHTML=${manual_html}
            -P "${PROJECT_SOURCE_DIR}/cmake/render_manual.cmake"
    DEPENDS "${PROJECT_SOURCE_DIR}/man/chain65.1" "${PROJECT_SOURCE_DIR}/cmake/render_manual.cmake"
    COMMENT "Rendering the manual as text and HTML")
  set(sim_text "${CMAKE_BINARY_DIR}/chain65-sim.txt")
  set(sim_html "${CMAKE_BINARY_DIR}/chain65-sim.html")
  add_custom_command(
    OUTPUT "${sim_text}" "${sim_html}"
    COMMAND "${CMAKE_COMMAND}" -DGROFF=${CHAIN65_GROFF} -DPAGE=${PROJECT_SOURCE_DIR}/man/chain65-sim.1
            -DTEXT=${sim_text} -DHTML=${sim_html}
            -P "${PROJECT_SOURCE_DIR}/cmake/render_manual.cmake"
    DEPENDS "${PROJECT_SOURCE_DIR}/man/chain65-sim.1" "${PROJECT_SOURCE_DIR}/cmake/render_manual.cmake"
    COMMENT "Rendering the simulator's manual as text and HTML")
  add_custom_target(chain65_manual ALL DEPENDS "${manual_text}" "${manual_html}" "${sim_text}"
                                               "${sim_html}")
  install(FILES "${manual_text}" "${manual_html}" "${sim_text}" "${sim_html}" DESTINATION .)
else()
  message(WARNING "groff not found: the zip will hold no manual (apt-get install groff)")
endif()

set(CPACK_PACKAGE_NAME "chain65")
set(CPACK_PACKAGE_VENDOR "chain65")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-pass cross-assembler for the MOS 6502")
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME "chain65-${PROJECT_VERSION}-win64")
set(CPACK_STRIP_FILES ON)

include(CPack)

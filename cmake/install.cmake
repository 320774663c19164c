# Installation and the Debian package of chain65.
#
# Included from the top CMakeLists.txt, after the chain65 target:
#     include(cmake/install.cmake)
#
#   cmake --install BUILD [--prefix DIR]   installs
#       bin/chain65
#       bin/chain65-sim                    (the simulator)
#       share/chain65/optable.dat          (read when the directory has none)
#       share/man/man1/chain65.1.gz,       (chain65.1 where there is no gzip)
#           chain65-sim.1.gz
#       bin/chain65-lsp                    (the language server, when it is built)
#       share/man/man1/chain65-lsp.1.gz    (with the language server)
#       share/doc/chain65/examples/...     (each example with its expected/)
#       share/doc/chain65/README.md, copyright, changelog.gz
#       share/lintian/overrides/chain65    (what lintian need not report)
#   cpack -G DEB  (in BUILD)               builds chain65_VERSION_ARCH.deb,
#                                          installing under /usr
#
# The package passes lintian without errors (tests/packaging/deb.sh). Its
# maintainer is CHAIN65_MAINTAINER, "Name <address>".
#
# The package's library dependencies come from dpkg-shlibdeps (Debian package
# dpkg-dev) when it is installed, and from a fixed list otherwise.

# A Windows build installs into one folder and packs a zip instead.
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/package_zip.cmake)
  return()
endif()

include(GNUInstallDirs)

set(CHAIN65_DATADIR "${CMAKE_INSTALL_DATADIR}/chain65")
set(CHAIN65_DOCDIR "${CMAKE_INSTALL_DATADIR}/doc/chain65")

set(CHAIN65_MAINTAINER "chain65 maintainers <maintainers@chain65.invalid>"
    CACHE STRING "The Debian package's maintainer, as Name <address>")

install(TARGETS chain65 chain65-sim RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
if(TARGET chain65-lsp)
  install(TARGETS chain65-lsp RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
endif()
install(FILES "${PROJECT_SOURCE_DIR}/data/optable.dat" DESTINATION "${CHAIN65_DATADIR}")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/examples/" DESTINATION "${CHAIN65_DOCDIR}/examples"
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
        PATTERN .gitattributes EXCLUDE)
install(FILES "${PROJECT_SOURCE_DIR}/README.md" "${CMAKE_CURRENT_LIST_DIR}/debian/copyright"
        DESTINATION "${CHAIN65_DOCDIR}")

# Debian wants the manual page and the changelog compressed, at the highest
# level and without a time stamp (gzip -9n), so that every build gives the
# same bytes.
configure_file("${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in" "${CMAKE_BINARY_DIR}/changelog" @ONLY)
find_program(CHAIN65_GZIP gzip)
if(CHAIN65_GZIP)
  set(compressed "${CMAKE_BINARY_DIR}/chain65.1.gz" "${CMAKE_BINARY_DIR}/chain65-sim.1.gz"
                 "${CMAKE_BINARY_DIR}/changelog.gz")
  add_custom_command(
    OUTPUT ${compressed}
    COMMAND "${CHAIN65_GZIP}" -9n -c "${PROJECT_SOURCE_DIR}/man/chain65.1" > chain65.1.gz
    COMMAND "${CHAIN65_GZIP}" -9n -c "${PROJECT_SOURCE_DIR}/man/chain65-sim.1" > chain65-sim.1.gz
    COMMAND "${CHAIN65_GZIP}" -9n -c changelog > changelog.gz
    DEPENDS "${PROJECT_SOURCE_DIR}/man/chain65.1" "${PROJECT_SOURCE_DIR}/man/chain65-sim.1"
            "${CMAKE_BINARY_DIR}/changelog"
    WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
    COMMENT "Compressing the manual page and the changelog")
  if(TARGET chain65-lsp)
    add_custom_command(
      OUTPUT "${CMAKE_BINARY_DIR}/chain65-lsp.1.gz"
      COMMAND "${CHAIN65_GZIP}" -9n -c "${PROJECT_SOURCE_DIR}/man/chain65-lsp.1" > chain65-lsp.1.gz
      DEPENDS "${PROJECT_SOURCE_DIR}/man/chain65-lsp.1"
      WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
      COMMENT "Compressing the language server's manual page")
    list(APPEND compressed "${CMAKE_BINARY_DIR}/chain65-lsp.1.gz")
    install(FILES "${CMAKE_BINARY_DIR}/chain65-lsp.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
  endif()
  add_custom_target(chain65_compressed_docs ALL DEPENDS ${compressed})
  install(FILES "${CMAKE_BINARY_DIR}/chain65.1.gz" "${CMAKE_BINARY_DIR}/chain65-sim.1.gz"
          DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
  install(FILES "${CMAKE_BINARY_DIR}/changelog.gz" DESTINATION "${CHAIN65_DOCDIR}")
else()
  install(FILES "${PROJECT_SOURCE_DIR}/man/chain65.1" "${PROJECT_SOURCE_DIR}/man/chain65-sim.1"
          DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
  install(FILES "${CMAKE_BINARY_DIR}/changelog" DESTINATION "${CHAIN65_DOCDIR}")
  if(TARGET chain65-lsp)
    install(FILES "${PROJECT_SOURCE_DIR}/man/chain65-lsp.1" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
  endif()
endif()
if(CHAIN65_LINKED_STATIC)
  # The language server is linked statically as chain65 is, for the same reasons.
  file(READ "${CMAKE_CURRENT_LIST_DIR}/debian/lintian-overrides" CHAIN65_OVERRIDES)
  if(TARGET chain65-lsp)
    string(APPEND CHAIN65_OVERRIDES "chain65: statically-linked-binary [usr/bin/chain65-lsp]\n")
  endif()
  file(WRITE "${CMAKE_BINARY_DIR}/lintian-overrides" "${CHAIN65_OVERRIDES}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               "${CMAKE_CURRENT_LIST_DIR}/debian/lintian-overrides")
  install(FILES "${CMAKE_BINARY_DIR}/lintian-overrides"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides" RENAME chain65)
endif()

# CPack: the Debian package.
set(CPACK_PACKAGE_NAME "chain65")
set(CPACK_PACKAGE_VENDOR "chain65")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${CHAIN65_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-pass cross-assembler for the MOS 6502")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION "devel")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The long description, below the summary line; CPack indents its lines and
# turns the empty line into the paragraph separator " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "chain65 translates 6502 assembly source, chained over several files with
APPEND, into a flat object file: the machine code bytes from the first ORG
address on, with no header.  It writes a listing with local and global
symbol tables, resolves forward references at the end of each file and in
a final link step, and reads its instruction set from optable.dat.

The opcode table is installed as /usr/share/chain65/optable.dat, which
chain65 reads when the current directory has none.  Example programs with
their expected object files are in /usr/share/doc/chain65/examples.

chain65-sim runs 6502 programs on a simulated NMOS 6502: cc65 sim65
programs, flat images and PRG files.

chain65-lsp, a language server over standard input and output, shows an
editor what the assembler's own run finds, as the source is typed.")

find_program(CHAIN65_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(CHAIN65_LINKED_STATIC)
  # A static program needs no shared library package.
elseif(CHAIN65_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.34), libgcc-s1 (>= 3.0), libstdc++6 (>= 12)")
endif()

include(CPack)

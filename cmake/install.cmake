# Installation and the Debian package of chain65.
#
# Included from the top CMakeLists.txt, after the chain65 target:
#     include(cmake/install.cmake)
#
#   cmake --install BUILD [--prefix DIR]   installs
#       bin/chain65
#       share/chain65/optable.dat          (read when the directory has none)
#       share/man/man1/chain65.1
#       share/doc/chain65/examples/...     (each example with its expected/)
#   cpack -G DEB  (in BUILD)               builds chain65_VERSION_ARCH.deb,
#                                          installing under /usr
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

install(TARGETS chain65 RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES "${PROJECT_SOURCE_DIR}/data/optable.dat" DESTINATION "${CHAIN65_DATADIR}")
install(FILES "${PROJECT_SOURCE_DIR}/man/chain65.1" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/examples/" DESTINATION "${CHAIN65_DOCDIR}/examples"
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES "${PROJECT_SOURCE_DIR}/README.md" DESTINATION "${CHAIN65_DOCDIR}")

# CPack: the Debian package.
set(CPACK_PACKAGE_NAME "chain65")
set(CPACK_PACKAGE_VENDOR "chain65")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "chain65 maintainers <chain65@localhost>")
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
their expected object files are in /usr/share/doc/chain65/examples.")

find_program(CHAIN65_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(CHAIN65_LINKED_STATIC)
  # A static program needs no shared library package.
elseif(CHAIN65_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.34), libgcc-s1 (>= 3.0), libstdc++6 (>= 12)")
endif()

include(CPack)

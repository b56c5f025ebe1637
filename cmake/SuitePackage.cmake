# The Debian package: `cpack -G DEB` in a build directory makes an installable .deb of what
# `cmake --install` installs (programs, libraries, manual pages, licence).
set(CPACK_PACKAGE_NAME consolesuite)
set(CPACK_PACKAGE_VENDOR "The console suite authors")
set(CPACK_PACKAGE_CONTACT "${SUITE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "queens finds and shows every solution of the N-queens puzzle on a framed\n"
    "80 x 25 screen, arraysort writes, reads and sorts an array file, and 28 small\n"
    "exercise programs compute, read and print on the same console. All of them\n"
    "run in any terminal and through pipes.")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
# Dependencies come from the shared libraries the binaries use; the suite's own libraries
# are private, in a directory the loader reaches only through the programs' search path.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "usr/${SUITE_LIB_DIR}")
include(CPack)

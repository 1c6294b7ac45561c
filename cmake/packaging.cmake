# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# The Debian package: what `make package` (cpack -G DEB in the build tree)
# writes, holding what the install rules place under /usr.

set(TERVALO_PACKAGE_MAINTAINER "Tervalo developers <tervalo@example.org>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tervalo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tervalo developers")
set(CPACK_PACKAGE_CONTACT "${TERVALO_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "A small Qt window that asks the system resolver for the first IPv4 address\n"
    "of a host name, or for the host name of an IPv4 address, and shows how long\n"
    "the lookup took. It also lists the computer's own IPv4 addresses, and a\n"
    "double click copies one to the clipboard. The interface is in Russian.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The binary is built with debugging information; the package ships it without.
set(CPACK_STRIP_FILES ON)
# Directories the install step creates get the usual modes whatever the umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# tervalo_<version>_<architecture from dpkg>.deb
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TERVALO_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TERVALO_HOMEPAGE}")
# Depends comes from the libraries the binary links, as dpkg-shlibdeps reads them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)

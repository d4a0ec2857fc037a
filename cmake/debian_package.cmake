# SPDX-License-Identifier: GPL-3.0-or-later
# `make package`: a Debian package of what `make install` installs, through CPack's DEB
# generator, installed under /usr with its libraries' packages worked out by dpkg-shlibdeps.
# The package's build puts the binary in /usr/games, as Debian wants for a game.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pocketchanger)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${POCKET_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "board game that practises money arithmetic")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The extended description; CPack indents its lines and marks the empty one as Debian wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Pocketchanger is a board game for one to four players who practise money
arithmetic: adding two prices, working out the change from a payment, and
multiplying a unit price. Players roll two dice and move round a ring of 36
squares; shops, offices and utility companies pose the problems.

It runs full-screen in an 80x25 colour text terminal, played with the
keyboard alone. The same game comes as one web page that plays offline in
a browser, installed in /usr/share/pocketchanger.")
include(CPack)

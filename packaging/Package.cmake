# `make package`: a Debian package, tarnoquell_<version>_<arch>.deb, of what the install rules
# put under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarnoquell)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tarnoquell developers")
set(CPACK_PACKAGE_CONTACT "Tarnoquell developers <tarnoquell@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ore mine counter for island-building game savegames")
# Debian wants the long description wrapped; each line here is one of its lines.
set(CPACK_PACKAGE_DESCRIPTION
    "Brannoc's Tarnoquell counts the ore mines in the savegames of the
island-building game of velmora's savegame competition. The window lists a
folder of savegames and shows how many ore mines the chosen one holds over
all its islands; tarnoquell-scan reports the same for many savegames at
once, as text or JSON. Both find the game in its Wine prefix by themselves
and write no file.")
# The build is RelWithDebInfo for the developers; the package carries no debugging information.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tarnoquell developers <tarnoquell@example.org>")
# A tool beside a game, not a game.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The window's shared libraries (FLTK and X) as dpkg-shlibdeps finds them; tarnoquell-scan is
# static and needs none.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window draws in Wine's own "MS Sans Serif" and Tahoma, as the Windows program does under
# Wine; without them it asks for DejaVu Sans, and falls back to another font without that.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)

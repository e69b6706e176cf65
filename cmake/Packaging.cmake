# "cpack" (scripts/package) makes a Debian package of what "cmake --install" installs, for
# /usr; its dependencies are found by dpkg-shlibdeps from the programs' libraries.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvella)
set(CPACK_PACKAGE_VENDOR Corvella)
set(CPACK_PACKAGE_CONTACT "Corvella Desktop developers <desktop@corvella.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Open, edit and convert Corvella handheld databases")
set(CPACK_PACKAGE_DESCRIPTION
    "Corvella Desktop opens the database files of the Corvella handheld\n"
    "database, shows their records in a grid, edits, sorts, filters, finds\n"
    "and calculates them, and imports and exports CSV, XML, HTML, spreadsheet\n"
    "and document files.  Every conversion also runs unattended from the\n"
    "command line.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.corvella.com)
# The window runs natively on Wayland with Qt's plug-in, and Qt's own texts (standard buttons,
# the file dialog) follow the program's language with its translations; no library names them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
include(CPack)

# Installing the calculator as a desktop program: `cmake --install build --prefix P` puts the
# program in P/bin, its shipped data files in P/share/quorvance4 (where the program looks for them
# when they are not beside it), and the desktop entry, icons, AppStream metadata and man page
# where a Linux desktop finds them. The CPack section at the end builds a .deb from the same rules.

include(GNUInstallDirs)

set(QRV_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

install(TARGETS quorvance RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Matched when installing, not when configuring, so data files added later ship without a
# fresh configure.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quorvance4
        FILES_MATCHING PATTERN "*.grm" PATTERN "*.ico" PATTERN "*.bmp")

install(FILES ${QRV_PACKAGING_DIR}/quorvance4.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# Installed under its component id, as AppStream tools expect.
install(FILES ${QRV_PACKAGING_DIR}/quorvance4.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo RENAME net.quorvance.quorvance4.metainfo.xml)
install(FILES ${QRV_PACKAGING_DIR}/quorvance.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(DIRECTORY ${QRV_PACKAGING_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
        FILES_MATCHING PATTERN "quorvance4.png" PATTERN "quorvance4.svg")

# Installing needs only the program, not the tests and benchmarks: build `quorvance` first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# A Debian package: scripts/package.sh runs this with the prefix /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvance4)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Quorvance 4 maintainers <quorvance4@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "scientific calculator with formulas, charts and a plotter")
# Wrapped for the package's control file.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Quorvance 4 is a desktop scientific calculator with a seven-segment display,\n"
       "algebraic and RPN entry, number bases 2, 8, 10 and 16, named constants, a\n"
       "library of formulas that it solves, charts and tabulates, and a geometric\n"
       "plotter. Every function also works from the command line.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window maps its Arial, Times and Small Fonts faces to the Liberation ones and draws its
# symbol glyphs in DejaVu Sans; no library dependency says so.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_INSTALL_DIRECTORY quorvance4)
include(CPack)

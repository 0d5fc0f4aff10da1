# Installing the calculator as a desktop program: `cmake --install build --prefix P` puts the
# program in P/bin, its shipped data files in P/share/quorvance4 (where the program looks for them
# when they are not beside it), the desktop entry, icons, AppStream metadata and man page where a
# Linux desktop finds them, and the licence under share/doc. `cmake --build build --target
# uninstall` takes it all away again. The CPack section at the end builds a .deb from the same
# rules.

include(GNUInstallDirs)

set(QRV_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

# The desktop entry, the AppStream component and the window's application id (set in the shell)
# are one reverse-domain id, so that a desktop matches the window to its launcher.
set(QRV_APP_ID io.github.quorvance.quorvance4)

# The folders the install writes into, under the prefix; the uninstall removes those of them that
# the install made and that are empty again.
set(QRV_INSTALL_DIRS ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_DATADIR}/quorvance4
    ${CMAKE_INSTALL_DATADIR}/applications ${CMAKE_INSTALL_DATADIR}/metainfo
    ${CMAKE_INSTALL_MANDIR}/man1 ${CMAKE_INSTALL_MANDIR}/man5 ${CMAKE_INSTALL_DATADIR}/doc/quorvance4)
file(GLOB_RECURSE _icons RELATIVE ${QRV_PACKAGING_DIR} ${QRV_PACKAGING_DIR}/icons/hicolor/*)
foreach(_icon ${_icons})
  get_filename_component(_dir ${_icon} DIRECTORY)
  list(APPEND QRV_INSTALL_DIRS ${CMAKE_INSTALL_DATADIR}/${_dir})
endforeach()
list(APPEND QRV_INSTALL_DIRS lib/quorvance4)
list(REMOVE_DUPLICATES QRV_INSTALL_DIRS)

# First of all install steps: note which of those folders, and of their parents up to the prefix
# itself, do not exist yet.
set(QRV_CREATED_DIRS_FILE ${PROJECT_BINARY_DIR}/install_created_dirs.txt)
install(CODE "set(QRV_INSTALL_DIRS \"${QRV_INSTALL_DIRS}\")
set(QRV_CREATED_DIRS_FILE \"${QRV_CREATED_DIRS_FILE}\")")
install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/note_created_dirs.cmake)

install(TARGETS quorvance RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The window part, which the program becomes from ../lib/quorvance4/ for the window, chart and
# plot.
install(TARGETS quorvance_window RUNTIME DESTINATION lib/quorvance4)

# Matched when installing, not when configuring, so data files added later ship without a
# fresh configure.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quorvance4
        FILES_MATCHING PATTERN "*.grm" PATTERN "*.ico" PATTERN "*.bmp")

install(FILES ${QRV_PACKAGING_DIR}/${QRV_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QRV_PACKAGING_DIR}/${QRV_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${QRV_PACKAGING_DIR}/quorvance.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${QRV_PACKAGING_DIR}/quorvance-formulas.5 DESTINATION ${CMAKE_INSTALL_MANDIR}/man5)
install(DIRECTORY ${QRV_PACKAGING_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
        FILES_MATCHING PATTERN "quorvance4.png" PATTERN "quorvance4.svg")
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quorvance4)

# `cmake --build build --target uninstall`: removes every file of the last install
# (install_manifest.txt) and the folders that install made, once they are empty.
add_custom_target(
  uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${PROJECT_BINARY_DIR}/install_manifest.txt
          -DCREATED_DIRS=${QRV_CREATED_DIRS_FILE} -P ${PROJECT_SOURCE_DIR}/cmake/uninstall.cmake
  COMMENT "Removing the installed files"
  VERBATIM)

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

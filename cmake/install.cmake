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
set(QRV_HOMEPAGE https://github.com/quorvance/quorvance4)

# Every install rule goes through qrv_install_files or qrv_install_man (below), which also note
# the rule's folder for the uninstall; an install rule of its own also calls qrv_install_dir.
function(qrv_install_dir dir)
  set_property(GLOBAL APPEND PROPERTY QRV_INSTALL_DIRS ${dir})
endfunction()

# qrv_install_files(DESTINATION FILE...): files under the prefix, as they are.
function(qrv_install_files dest)
  install(FILES ${ARGN} DESTINATION ${dest})
  qrv_install_dir(${dest})
endfunction()

# qrv_install_man(PAGE...): manual pages, each named NAME.SECTION, compressed (as Debian has
# them) into the section's folder. Built with the program, since installing builds nothing else.
find_program(QRV_GZIP gzip REQUIRED)
add_custom_target(quorvance_docs)
add_dependencies(quorvance quorvance_docs)
function(qrv_gzip source gz)
  add_custom_command(OUTPUT ${gz} COMMAND sh -c [["$0" -9nc "$1" > "$2"]] ${QRV_GZIP} ${source} ${gz}
                     DEPENDS ${source} VERBATIM)
  get_filename_component(_name ${gz} NAME)
  add_custom_target(quorvance_docs_${_name} DEPENDS ${gz})
  add_dependencies(quorvance_docs quorvance_docs_${_name})
endfunction()
function(qrv_install_man)
  foreach(_page ${ARGN})
    get_filename_component(_name ${_page} NAME)
    string(REGEX MATCH "[1-9]$" _section ${_name})
    set(_gz ${PROJECT_BINARY_DIR}/man/${_name}.gz)
    file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/man)
    qrv_gzip(${_page} ${_gz})
    qrv_install_files(${CMAKE_INSTALL_MANDIR}/man${_section} ${_gz})
  endforeach()
endfunction()

# First of all install steps: note which of the folders the rules write into, and of their
# parents up to the prefix itself, do not exist yet. The list is complete only once every rule
# is known, so it is written at the end of the configure step.
set(QRV_CREATED_DIRS_FILE ${PROJECT_BINARY_DIR}/install_created_dirs.txt)
set(QRV_INSTALL_DIRS_FILE ${PROJECT_BINARY_DIR}/install_dirs.cmake)
install(CODE "include(\"${QRV_INSTALL_DIRS_FILE}\")
set(QRV_CREATED_DIRS_FILE \"${QRV_CREATED_DIRS_FILE}\")")
install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/note_created_dirs.cmake)
function(qrv_write_install_dirs)
  get_property(_dirs GLOBAL PROPERTY QRV_INSTALL_DIRS)
  list(REMOVE_DUPLICATES _dirs)
  file(CONFIGURE OUTPUT ${QRV_INSTALL_DIRS_FILE} CONTENT "set(QRV_INSTALL_DIRS \"${_dirs}\")\n")
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL qrv_write_install_dirs)

install(TARGETS quorvance RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
qrv_install_dir(${CMAKE_INSTALL_BINDIR})
# The window part, which the program becomes from ../lib/quorvance4/ for the window, chart and
# plot.
install(TARGETS quorvance_window RUNTIME DESTINATION lib/quorvance4)
qrv_install_dir(lib/quorvance4)
# The modules the window loads when first needed, in a folder of their own: no library of the
# system's, nothing for ldconfig.
install(TARGETS quorvance_print quorvance_svg LIBRARY DESTINATION lib/quorvance4/modules)
qrv_install_dir(lib/quorvance4/modules)

# Matched when installing, not when configuring, so data files added later ship without a
# fresh configure.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quorvance4
        FILES_MATCHING PATTERN "*.grm" PATTERN "*.ico" PATTERN "*.bmp")
qrv_install_dir(${CMAKE_INSTALL_DATADIR}/quorvance4)

qrv_install_files(${CMAKE_INSTALL_DATADIR}/applications ${QRV_PACKAGING_DIR}/${QRV_APP_ID}.desktop)
qrv_install_files(${CMAKE_INSTALL_DATADIR}/metainfo
                  ${QRV_PACKAGING_DIR}/${QRV_APP_ID}.metainfo.xml)
# The table files' type (*.qvt), which the desktop entry opens: the desktop's MIME database is
# rebuilt from share/mime/packages (by the package's trigger, or update-mime-database).
install(FILES ${QRV_PACKAGING_DIR}/${QRV_APP_ID}.mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${QRV_APP_ID}.xml)
qrv_install_dir(${CMAKE_INSTALL_DATADIR}/mime/packages)
qrv_install_man(${QRV_PACKAGING_DIR}/quorvance.1 ${QRV_PACKAGING_DIR}/quorvance-formulas.5)

# The shells' completions, made by the program itself from its command table and help texts
# (so they name what --help names), in each shell's own folder for packages.
set(_completions ${PROJECT_BINARY_DIR}/completions)
install(CODE "file(MAKE_DIRECTORY \"${_completions}\")
foreach(_shell bash zsh fish)
  execute_process(COMMAND \"$<TARGET_FILE:quorvance>\" completions \${_shell}
                  OUTPUT_FILE \"${_completions}/quorvance.\${_shell}\" RESULT_VARIABLE _status)
  if(NOT _status EQUAL 0)
    message(FATAL_ERROR \"quorvance completions \${_shell} failed\")
  endif()
endforeach()")
install(FILES ${_completions}/quorvance.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME quorvance)
install(FILES ${_completions}/quorvance.zsh
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions RENAME _quorvance)
install(FILES ${_completions}/quorvance.fish
        DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)
qrv_install_dir(${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
qrv_install_dir(${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
qrv_install_dir(${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)
install(DIRECTORY ${QRV_PACKAGING_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
        FILES_MATCHING PATTERN "quorvance4.png" PATTERN "quorvance4.svg")
file(GLOB_RECURSE _icons RELATIVE ${QRV_PACKAGING_DIR} ${QRV_PACKAGING_DIR}/icons/hicolor/*)
foreach(_icon ${_icons})
  get_filename_component(_dir ${_icon} DIRECTORY)
  qrv_install_dir(${CMAKE_INSTALL_DATADIR}/${_dir})
endforeach()

# The documents folder as Debian has it: the licence in the machine-readable copyright format
# (made from LICENSE, so the two cannot differ) and the changelog, compressed.
set(QRV_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/quorvance4)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE _licence)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" _ "${_licence}")
set(_holder ${CMAKE_MATCH_1})
string(REGEX REPLACE "^.*Copyright \\(c\\) [^\n]*\n\n" "" _terms "${_licence}")
string(REGEX REPLACE "\n+$" "" _terms "${_terms}")
string(REGEX REPLACE "\n\n" "\n.\n" _terms "${_terms}")
string(REGEX REPLACE "\n" "\n " _terms " ${_terms}")
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/doc/copyright @ONLY CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Quorvance 4
Source: ${QRV_HOMEPAGE}

Files: *
Copyright: ${_holder}
License: MIT

License: MIT
${_terms}
")
qrv_gzip(${QRV_PACKAGING_DIR}/changelog ${PROJECT_BINARY_DIR}/doc/changelog.gz)
qrv_install_files(${QRV_DOC_DIR} ${PROJECT_BINARY_DIR}/doc/copyright
                  ${PROJECT_BINARY_DIR}/doc/changelog.gz)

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
# A packager of another build gives their own name and address.
set(QRV_PACKAGE_MAINTAINER "The Quorvance 4 developers <quorvance4@users.noreply.github.com>"
    CACHE STRING "The Debian package's maintainer")
set(CPACK_PACKAGE_CONTACT "${QRV_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${QRV_HOMEPAGE})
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
# Qt's Wayland plugin: without it the windows go through XWayland, or do not open in a Wayland
# session that has no X server.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_INSTALL_DIRECTORY quorvance4)
include(CPack)

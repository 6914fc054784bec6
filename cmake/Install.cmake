# What `cmake --install` puts where, and the Debian package made from it with CPack
# (`make deb`). Included at the end of the top-level CMakeLists.txt, once the
# program targets exist.
include(GNUInstallDirs)

set(SARVELO_DATA ${CMAKE_CURRENT_SOURCE_DIR}/data)

# ---- programs -------------------------------------------------------------------
set(sarvelo_programs patcher sarvelo-cli)
if(TARGET sarvelo)
  list(APPEND sarvelo_programs sarvelo)
endif()
install(TARGETS ${sarvelo_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# ---- manual pages, compressed as Debian wants them (gzip -n: no name or time inside,
# so that two builds give the same bytes) ----------------------------------------
set(sarvelo_man_pages)
foreach(page sarvelo.1 patcher.1 sarvelo-cli.1)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
    COMMAND gzip -9 -n -c ${SARVELO_DATA}/man/${page} > ${out}
    DEPENDS ${SARVELO_DATA}/man/${page}
    VERBATIM)
  list(APPEND sarvelo_man_pages ${out})
endforeach()
add_custom_target(man_pages ALL DEPENDS ${sarvelo_man_pages})
install(FILES ${sarvelo_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# ---- desktop integration --------------------------------------------------------
install(FILES ${SARVELO_DATA}/sarvelo.desktop ${SARVELO_DATA}/patcher.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${SARVELO_DATA}/sarvelo-patch.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
# The icons of both programs, in every size; patch files are shown with the patcher's.
install(DIRECTORY ${SARVELO_DATA}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
foreach(size 16 32 48 64 128 256)
  install(FILES ${SARVELO_DATA}/icons/hicolor/${size}x${size}/apps/patcher.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/mimetypes
    RENAME application-x-sarvelo-patch.png)
endforeach()
install(FILES ${SARVELO_DATA}/icons/hicolor/scalable/apps/patcher.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes
  RENAME application-x-sarvelo-patch.svg)
install(FILES ${SARVELO_DATA}/completion/sarvelo-cli
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${SARVELO_DATA}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Installed straight into a live system (make install, no DESTDIR): bring the file
# types, the menu's type table and the icon cache of that prefix up to date, as the
# package's triggers do. Staged installs (DESTDIR, CPack) leave that to the target.
install(CODE [[
  if("$ENV{DESTDIR}" STREQUAL "")
    set(share "${CMAKE_INSTALL_PREFIX}/share")
    find_program(update_mime update-mime-database)
    find_program(update_desktop update-desktop-database)
    find_program(update_icons gtk-update-icon-cache)
    if(update_mime)
      execute_process(COMMAND ${update_mime} "${share}/mime")
    endif()
    if(update_desktop)
      execute_process(COMMAND ${update_desktop} "${share}/applications")
    endif()
    if(update_icons AND EXISTS "${share}/icons/hicolor/index.theme")
      execute_process(COMMAND ${update_icons} -q -t "${share}/icons/hicolor")
    endif()
  endif()
]])

# ---- the Debian package (make deb) ----------------------------------------------
# A package's changelog, which Debian requires beside its copyright file.
set(sarvelo_changelog ${CMAKE_CURRENT_BINARY_DIR}/deb/changelog.gz)
add_custom_command(OUTPUT ${sarvelo_changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/deb
  COMMAND gzip -9 -n -c ${SARVELO_DATA}/changelog > ${sarvelo_changelog}
  DEPENDS ${SARVELO_DATA}/changelog
  VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${sarvelo_changelog})
install(FILES ${sarvelo_changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sarvelo)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_CONTACT "Sarvelo developers <sarvelo@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "byte-level patches of single files")
set(CPACK_PACKAGE_DESCRIPTION
  "Makes and applies byte-level patches of single files.
sarvelo is the windowed patch maker; sarvelo-cli makes the same patches from
the command line. patcher applies a patch to the file it was made for and keeps
the previous version under a numbered backup name. Patch files open with
patcher from the desktop's file manager.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link, as dpkg-shlibdeps finds them in the binaries.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Text needs some font; fontconfig falls back on any, this one is what we test with.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# No maintainer scripts: desktop-file-utils, shared-mime-info and the icon theme watch
# /usr/share/applications, /usr/share/mime/packages and /usr/share/icons/hicolor with
# file triggers, so dpkg brings the menu, the file types and the icon cache up to date
# whenever this package puts files there or takes them away.
include(CPack)

# Installation into the platform's usual places, and the Debian package made from it.
# The version of the package is the program's own (project version + build number).
include(GNUInstallDirs)

set(KASSZEL_FULL_VERSION "${PROJECT_VERSION}.${KASSZEL_BUILD_NUMBER}")
set(KASSZEL_DATA_DIR "${CMAKE_INSTALL_DATADIR}/kasszel")
set(_pkg ${CMAKE_SOURCE_DIR}/packaging)
set(_gen ${CMAKE_BINARY_DIR}/packaging)

install(TARGETS kasszel-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET kasszel)
  install(TARGETS kasszel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The collation extension for the sqlite3 shell, in the program's private library folder.
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(KASSZEL_EXTENSION_DIR "lib/${CMAKE_LIBRARY_ARCHITECTURE}/kasszel")
else()
  set(KASSZEL_EXTENSION_DIR "lib/kasszel")
endif()
install(TARGETS kasszel-hucollation LIBRARY DESTINATION ${KASSZEL_EXTENSION_DIR})

# Help pages, looked up beside the program and under share/kasszel.
if(EXISTS ${CMAKE_SOURCE_DIR}/help)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/help/ DESTINATION ${KASSZEL_DATA_DIR}/help)
endif()

# Desktop entry, metainfo and icons.
install(FILES ${_pkg}/kasszel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${_pkg}/hu.kalveriont.kasszel.metainfo.xml ${_gen}/hu.kalveriont.kasszel.metainfo.xml @ONLY)
install(FILES ${_gen}/hu.kalveriont.kasszel.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_pkg}/icons/kasszel.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${_pkg}/icons/kasszel-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME kasszel.png)
endforeach()

# The print font's fallback: fontconfig maps the voucher font to its installed metric twin.
install(FILES ${_pkg}/fontconfig-kasszel.conf DESTINATION ${CMAKE_INSTALL_DATADIR}/fontconfig/conf.avail
        RENAME 61-kasszel-palatino.conf)
install(CODE [[
  set(_link "$ENV{DESTDIR}/etc/fonts/conf.d/61-kasszel-palatino.conf")
  file(MAKE_DIRECTORY "$ENV{DESTDIR}/etc/fonts/conf.d")
  # Across top-level folders Debian wants the link absolute.
  file(CREATE_LINK "${CMAKE_INSTALL_PREFIX}/share/fontconfig/conf.avail/61-kasszel-palatino.conf" "${_link}"
       SYMBOLIC)
]])

# Manual pages (English and Hungarian), compressed as Debian expects.
find_program(GZIP_EXECUTABLE gzip REQUIRED)
set(_manpages)
foreach(page kasszel kasszel-cli)
  foreach(lang en hu)
    if(lang STREQUAL "en")
      set(_src ${_pkg}/man/${page}.1)
      set(_dir ${CMAKE_INSTALL_MANDIR}/man1)
    else()
      set(_src ${_pkg}/man/${lang}/${page}.1)
      set(_dir ${CMAKE_INSTALL_MANDIR}/${lang}/man1)
    endif()
    set(_out ${_gen}/man/${lang}/${page}.1)
    configure_file(${_src} ${_out} @ONLY)
    add_custom_command(OUTPUT ${_out}.gz COMMAND ${GZIP_EXECUTABLE} -9nc ${_out} > ${_out}.gz
                       DEPENDS ${_out} ${_src} VERBATIM)
    list(APPEND _manpages ${_out}.gz)
    install(FILES ${_out}.gz DESTINATION ${_dir})
  endforeach()
endforeach()

# Debian's documentation files of a package.
set(_changelog ${_gen}/changelog)
file(WRITE ${_changelog}
     "kasszel (${KASSZEL_FULL_VERSION}) stable; urgency=medium\n\n"
     "  * Release ${KASSZEL_FULL_VERSION}.\n\n"
     " -- KALVERIONT <kasszel@kalveriont.invalid>  Sun, 13 Dec 2026 00:00:00 +0000\n")
add_custom_command(OUTPUT ${_changelog}.gz COMMAND ${GZIP_EXECUTABLE} -9nc ${_changelog} > ${_changelog}.gz
                   DEPENDS ${_changelog} VERBATIM)
add_custom_target(kasszel_package_files ALL DEPENDS ${_manpages} ${_changelog}.gz)
set(_docdir ${CMAKE_INSTALL_DATADIR}/doc/kasszel)
install(FILES ${_changelog}.gz DESTINATION ${_docdir})
install(FILES ${_pkg}/copyright DESTINATION ${_docdir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kasszel)
set(CPACK_PACKAGE_VERSION ${KASSZEL_FULL_VERSION})
set(CPACK_PACKAGE_VENDOR KALVERIONT)
set(CPACK_PACKAGE_CONTACT "KALVERIONT <kasszel@kalveriont.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "petty-cash book for Hungarian companies")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Kasszel keeps the petty-cash book of one or more companies: cash receipt and\n"
    "payment vouchers with the amount in words, the cash journal with running\n"
    "balances, period closing and the cash report. One workstation works on an\n"
    "embedded SQLite database, several share a PostgreSQL server.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Linked libraries are found by dpkg-shlibdeps; Qt's database drivers, its Hungarian
# translations and the font are loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, libqt6sql6-psql, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-urw-base35")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# What a desktop and a distribution need beside the programs and the data: the icon at every size
# of the hicolor theme, the AppStream metainfo, the manual pages, the licences, and the Debian
# package made with `cpack -G DEB` (`make deb` configures a build tree for it). Included from the
# top CMakeLists.txt after the programs and the data are installed.

set(ZEL_HOMEPAGE "https://zel-bricks.example" CACHE STRING
    "The project's home page; the metainfo's screenshots are HOMEPAGE/screenshots/NAME.png, the pictures of docs/screenshots")
set(ZEL_APPSTREAM_ID io.github.zelbricks.zelbricks)
set(ZEL_PACKAGE_CONTACT "The zel bricks authors <maintainers@zel-bricks.example>")
set(zel_made ${CMAKE_BINARY_DIR}/packaging)
set(zel_doc ${CMAKE_INSTALL_DATAROOTDIR}/doc/zel-bricks)
find_program(ZEL_GZIP gzip REQUIRED)

# The icon: 16 to 128 pixels and the scalable one drawn by tools/picgen into scripts/desktop/icons;
# 256 is the game's own.
foreach(size 16 32 48 64 128)
  install(FILES ${CMAKE_SOURCE_DIR}/scripts/desktop/icons/zel-bricks-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps
          RENAME zel-bricks.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/scripts/desktop/icons/zel-bricks.svg
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)

configure_file(${CMAKE_SOURCE_DIR}/scripts/desktop/zel-bricks.metainfo.xml.in
               ${zel_made}/${ZEL_APPSTREAM_ID}.metainfo.xml @ONLY)
install(FILES ${zel_made}/${ZEL_APPSTREAM_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)

# Manual pages, with the version and the data folder of this configuration, compressed as
# distributions ship them (gzip -n: no time stamp, so the package is reproducible).
set(VERSION ${PROJECT_VERSION})
set(DATADIR ${CMAKE_INSTALL_FULL_DATADIR})
foreach(page zel-bricks.6 zel-run.6)
  configure_file(${CMAKE_SOURCE_DIR}/docs/man/${page} ${zel_made}/${page} @ONLY)
  execute_process(COMMAND ${ZEL_GZIP} -9n -c ${zel_made}/${page}
                  OUTPUT_FILE ${zel_made}/${page}.gz COMMAND_ERROR_IS_FATAL ANY)
  install(FILES ${zel_made}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_SOURCE_DIR}/docs/man/zel-bricks.6 ${CMAKE_SOURCE_DIR}/docs/man/zel-run.6)

# Licences: the project's (MIT), the font's beside it under the font's own name (the build copies
# it with the font, scripts/stage-extra.cmake), and the machine-readable copyright file of a
# Debian package naming both.
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${zel_doc})
install(DIRECTORY ${ZEL_STAGED_DATA}/assets/fonts/ DESTINATION ${zel_doc}
        FILES_MATCHING PATTERN "*.LICENSE")
file(READ ${CMAKE_SOURCE_DIR}/LICENSE licence)
string(REGEX REPLACE "^MIT License\n\nCopyright \\(c\\) [^\n]*\n\n" "" licence "${licence}")
string(REGEX REPLACE "\n\nThe font .*$" "" licence "${licence}")
string(REGEX REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REGEX REPLACE "\n" "\n " licence "${licence}")
set(copyright "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: zel-bricks
Upstream-Contact: ${ZEL_PACKAGE_CONTACT}
Source: ${ZEL_HOMEPAGE}

Files: *
Copyright: 2026 The zel bricks authors
License: Expat
")
file(STRINGS ${CMAKE_SOURCE_DIR}/assets/fonts/fonts.txt font_lines)
foreach(line ${font_lines})
  if(NOT line MATCHES "^[^ #]+ +(/[^ ]+) +(/[^ ]+) +([^ ]+)$")
    continue()
  endif()
  set(font_licence ${CMAKE_MATCH_2})
  list(APPEND zel_font_packages ${CMAKE_MATCH_3})
  get_filename_component(font_name ${CMAKE_MATCH_1} NAME)
  if(EXISTS ${font_licence})
    # The font package's own copyright stanza for its font files (Debian's DEP-5 format).
    file(READ ${font_licence} font_copyright)
    string(REGEX MATCH "\nFiles: [^\n]*\\.ttf\n(([^\n]+\n)+)" stanza "${font_copyright}")
    if(stanza)
      string(APPEND copyright "\nFiles: */fonts/${font_name}\n${CMAKE_MATCH_1}")
    endif()
  endif()
endforeach()
string(APPEND copyright "\nLicense: Expat\n ${licence}\n")
file(WRITE ${zel_made}/copyright "${copyright}")
install(FILES ${zel_made}/copyright DESTINATION ${zel_doc})

# The package's change log, as Debian keeps it for a native package.
file(WRITE ${zel_made}/changelog "zel-bricks (${PROJECT_VERSION}) unstable; urgency=medium

  * First packaged release: any window size, the data found wherever it is
    installed, a log file, icons, metainfo, manual pages.

 -- ${ZEL_PACKAGE_CONTACT}  Thu, 31 Dec 2026 12:00:00 +0000
")
execute_process(COMMAND ${ZEL_GZIP} -9n -c ${zel_made}/changelog
                OUTPUT_FILE ${zel_made}/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${zel_made}/changelog.gz DESTINATION ${zel_doc})

# ---- the Debian package ---------------------------------------------------------------------
# Its dependencies come from dpkg-shlibdeps, plus Mesa's drivers, which the game loads through
# EGL rather than links, and the font packages when the fonts are links to theirs. `make deb`
# configures with BINDIR=games, DATADIR=share/games and ZEL_SYSTEM_FONTS.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zel-bricks)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${ZEL_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "brick-breaking arcade game")
set(CPACK_PACKAGE_DESCRIPTION "Steer the paddle, keep the ball in play and knock out every brick of
the wall. Bricks drop gems as they break: a yellow one caught with the paddle
is worth points, a red one splits the ball into three. The game draws with
OpenGL ES 2.0 and needs no graphics card. The package also holds zel-run,
which runs the game headless with scripted input and screenshots.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ZEL_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libegl-mesa0, libgl1-mesa-dri")
if(ZEL_SYSTEM_FONTS AND zel_font_packages)
  list(JOIN zel_font_packages ", " font_depends)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${font_depends}")
endif()
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
include(CPack)

# Copies what the data root needs beyond assets/: the localisation table and the fonts that come
# from Debian's font packages (assets/fonts/README says which installed file stands for which name).
# A font is kept under its own name with its licence beside it; the name the game asks for is a
# link to it. With LINK_FONTS the font itself is a link to the installed file.
if(EXISTS ${SRC}/lockit.xml)
  file(COPY ${SRC}/lockit.xml DESTINATION ${DST})
endif()
if(EXISTS ${SRC}/assets/fonts/fonts.txt)
  set(fonts ${DST}/assets/fonts)
  file(MAKE_DIRECTORY ${fonts})
  file(STRINGS ${SRC}/assets/fonts/fonts.txt lines)
  foreach(line ${lines})
    if(line MATCHES "^([^ #]+) +(/[^ ]+)( +(/[^ ]+))?( +[^ ]+)?$")
      set(name ${CMAKE_MATCH_1})
      set(font ${CMAKE_MATCH_2})
      set(licence ${CMAKE_MATCH_4})
      if(NOT EXISTS ${font})
        message(WARNING "font ${name}: ${font} is not installed "
                        "(scripts/install-deps.sh installs it)")
        continue()
      endif()
      get_filename_component(own ${font} NAME)
      get_filename_component(stem ${font} NAME_WE)
      if(LINK_FONTS)
        # A distribution's package links the font package's file instead of holding a copy,
        # relatively from where the data is installed (INSTALLED_FONTS), as Debian asks of links
        # within /usr; so the link resolves once installed, not in the build tree.
        file(RELATIVE_PATH target ${INSTALLED_FONTS} ${font})
        file(REMOVE ${fonts}/${own})
        file(CREATE_LINK ${target} ${fonts}/${own} SYMBOLIC)
      else()
        file(COPY_FILE ${font} ${fonts}/${own} ONLY_IF_DIFFERENT)
      endif()
      if(NOT name STREQUAL own AND NOT IS_SYMLINK ${fonts}/${name})
        file(REMOVE ${fonts}/${name})
        file(CREATE_LINK ${own} ${fonts}/${name} SYMBOLIC)
      endif()
      if(licence AND EXISTS ${licence})
        file(COPY_FILE ${licence} ${fonts}/${stem}.LICENSE ONLY_IF_DIFFERENT)
      endif()
    endif()
  endforeach()
endif()

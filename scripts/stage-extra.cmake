# Copies what the data root needs beyond assets/: the localisation table and the fonts that come
# from Debian's font packages (assets/fonts/README says which installed file stands for which name).
if(EXISTS ${SRC}/lockit.xml)
  file(COPY ${SRC}/lockit.xml DESTINATION ${DST})
endif()
if(EXISTS ${SRC}/assets/fonts/fonts.txt)
  file(MAKE_DIRECTORY ${DST}/assets/fonts)
  file(STRINGS ${SRC}/assets/fonts/fonts.txt lines)
  foreach(line ${lines})
    if(line MATCHES "^([^ #]+) +(/[^ ]+)$")
      if(EXISTS ${CMAKE_MATCH_2})
        file(COPY_FILE ${CMAKE_MATCH_2} ${DST}/assets/fonts/${CMAKE_MATCH_1} ONLY_IF_DIFFERENT)
      else()
        message(WARNING "font ${CMAKE_MATCH_1}: ${CMAKE_MATCH_2} is not installed "
                        "(scripts/install-deps.sh installs it)")
      endif()
    endif()
  endforeach()
endif()

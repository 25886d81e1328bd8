# Installing the demo as a desktop program: `cmake --install` (with --prefix or DESTDIR),
# and the `uninstall` target, which removes every file the last install wrote. The Debian
# packages (debian/) are made of what these rules install.
include(GNUInstallDirs)

install(TARGETS ombrivel4k RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (`cmake --install --strip`) also drops what strip alone leaves and an
# installed program need not carry: the compilers' notes in .comment and .note.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/ombrivel4k\"
      RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR \"strip failed: \${status}\")
    endif()
  endif()")
# The packed demo beside it, where it is built, as ombrivel4k-packed: a program, never a
# target to strip, as it has no sections and every byte of it counts.
set(pages ombrivel4k)
if(OMBRIVEL_PACKED_FILE)
  install(PROGRAMS ${OMBRIVEL_PACKED_FILE} DESTINATION ${CMAKE_INSTALL_BINDIR}
    RENAME ombrivel4k-packed)
  list(APPEND pages ombrivel4k-packed)
endif()

# compressed(FILE NAME): NAME.gz in the build folder, FILE compressed as a system's manual
# pages and changelogs are, with no name or time in it; made by the default build.
set(compressed_docs)
function(compressed file name)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
  add_custom_command(OUTPUT ${output} COMMAND gzip -9nc ${file} > ${output} DEPENDS ${file})
  set(compressed_docs ${compressed_docs} ${output} PARENT_SCOPE)
endfunction()

# A manual page for each program, dated and versioned, from the one text; the packed
# demo's also says what it is, at the end of the description's first paragraph.
set(packed_paragraph [[

.PP
It is the same demo packed into one file of under 4,096 bytes, which unpacks itself into
memory when it starts and runs from there, writing nothing to disk.
Where it cannot (the system does not let programs run from memory files, or the
file-size limit is too small for the memory file), it says so in one line on standard
error and exits with status 1.]])
foreach(page ${pages})
  set(OMBRIVEL_PAGE ${page})
  string(TOUPPER ${page} OMBRIVEL_PAGE_TITLE)
  set(OMBRIVEL_PAGE_PACKED "")
  if(page STREQUAL ombrivel4k-packed)
    set(OMBRIVEL_PAGE_PACKED "${packed_paragraph}")
  endif()
  configure_file(data/ombrivel4k.1.in ${page}.1 @ONLY)
  compressed(${CMAKE_CURRENT_BINARY_DIR}/${page}.1 ${page}.1)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# The documentation: the terms and the changelog of the Debian source package.
compressed(${PROJECT_SOURCE_DIR}/debian/changelog changelog)
add_custom_target(compressed_docs ALL DEPENDS ${compressed_docs})
install(FILES debian/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The desktop's menu entry and the icon the demo rendered of itself (scripts/icon.sh).
install(FILES data/ombrivel4k.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 48 64 128 256)
  install(FILES data/icons/${size}/ombrivel4k.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# What software centres list: the AppStream metainfo, named after its component id.
set(OMBRIVEL_APPSTREAM_ID example.ombrivel4k.ombrivel4k)
configure_file(data/ombrivel4k.metainfo.xml.in ${OMBRIVEL_APPSTREAM_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${OMBRIVEL_APPSTREAM_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -D MANIFEST=${CMAKE_CURRENT_BINARY_DIR}/install_manifest.txt
          -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/uninstall.cmake)

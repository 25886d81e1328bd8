# Installing the demo as a desktop program: `cmake --install` (with --prefix or DESTDIR),
# the `uninstall` target, which removes every file the last install wrote, and the Debian
# package (`cpack -G DEB` in the build folder, or the `package` target).
include(GNUInstallDirs)

install(TARGETS ombrivel4k RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (`cmake --install --strip`, and the package) also drops what strip
# alone leaves and a package need not carry: the compilers' notes in .comment and .note.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/ombrivel4k\"
      RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR \"strip failed: \${status}\")
    endif()
  endif()")

# The manual page and the changelog, dated and versioned, and compressed as a system's
# manual pages and changelogs are.
set(compressed_docs)
foreach(doc ombrivel4k.1 changelog)
  configure_file(data/${doc}.in ${doc} @ONLY)
  add_custom_command(OUTPUT ${doc}.gz
    COMMAND gzip -9nc ${doc} > ${doc}.gz
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${doc})
  list(APPEND compressed_docs ${CMAKE_CURRENT_BINARY_DIR}/${doc}.gz)
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${compressed_docs})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/ombrivel4k.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES data/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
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

# The Debian package. Its dependencies are the libraries the binary really links, as
# dpkg-shlibdeps finds them (SDL 1.2 as libsdl1.2debian (>= 1.2.15), which the
# compatibility layer's libsdl1.2-compat-shim provides as well), and the GL library that
# SDL opens when the window opens, which no linker sees.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ombrivel4k)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Ombrivel 4K developers <developers@ombrivel4k.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "random torus knot, lit and spinning, in real time")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Ombrivel 4K opens an OpenGL window and shows a random (p, q) torus knot,\n"
  "drawn as a lit, smooth-shaded tube. Each knot slides into view, rests for\n"
  "five seconds while it spins and its tube radius ripples, and slides out;\n"
  "then a new knot comes, and the backdrop drifts toward its colour. Keys cut\n"
  "the rest short, switch to wireframe drawing and switch the ripple off.")
# A program that shows graphics, not a game: its package is in the section graphics, its
# manual in section 1 (a user command in bin/, not one in games/) and its menu entry
# under Graphics.
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS libgl1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The package's architecture is the target's, which is dpkg's own only in a native build.
if(CMAKE_CROSSCOMPILING)
  execute_process(COMMAND dpkg-architecture -qDEB_HOST_ARCH -t ${CMAKE_LIBRARY_ARCHITECTURE}
    OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
endif()
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/package)
# The same commit gives the same package, byte for byte: its files' times are the last
# commit's time (or the release date where there is no git), unless SOURCE_DATE_EPOCH
# says otherwise (cmake/package_time.cmake, read when cpack runs).
find_package(Git QUIET)
set(CPACK_OMBRIVEL_GIT "${GIT_EXECUTABLE}")
set(CPACK_OMBRIVEL_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_OMBRIVEL_DATE ${OMBRIVEL_DATE})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/package_time.cmake)
include(CPack)

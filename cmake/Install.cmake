# Installing the game like any other on Linux: the program, its data under share/tamo (found
# from the program's own place at run time, so a moved install still works), a desktop entry,
# icons drawn by the game's own art, AppStream metadata, a manual page made from --help, and a
# Debian package through CPack (`cpack -G DEB` in the build folder).
include(GNUInstallDirs)

set(TAMO_APP_ID io.github.tamo_game.Tamo)

# The program run from this build folder plays from the source tree's data (src/app/DataFolder.cpp).
target_compile_definitions(game_app PRIVATE TAMO_BUILD_DIR="${CMAKE_BINARY_DIR}")
set(TAMO_ICON_SIZES 48 64 128 256 512)

# The icon maker draws a seed creature off screen; the build runs it once per size.
add_executable(tamo_icon ${CMAKE_SOURCE_DIR}/packaging/icon/MakeIcon.cpp)
set_target_properties(tamo_icon PROPERTIES OUTPUT_NAME tamo-icon)
target_compile_options(tamo_icon PRIVATE ${TAMO_WARNINGS})
target_link_libraries(tamo_icon PRIVATE game_art ${TAMO_PROGRAM_EXTRAS})

set(icons)
foreach(size ${TAMO_ICON_SIZES})
  set(icon ${CMAKE_BINARY_DIR}/packaging/icons/${size}x${size}/${TAMO_APP_ID}.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging/icons/${size}x${size}
    COMMAND tamo_icon ${CMAKE_SOURCE_DIR}/data ${size} ${icon}
    DEPENDS tamo_icon
    COMMENT "Drawing the ${size}x${size} icon")
  list(APPEND icons ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

set(manpage ${CMAKE_BINARY_DIR}/packaging/tamo.6.gz)
add_custom_command(OUTPUT ${manpage}
  COMMAND ${CMAKE_COMMAND} -DTAMO=$<TARGET_FILE:tamo> -DVERSION=${PROJECT_VERSION} -DOUT=${manpage}
          -P ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
  DEPENDS tamo ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
  COMMENT "Writing the manual page from tamo --help")
add_custom_target(tamo_desktop_files ALL DEPENDS ${icons} ${manpage})

install(TARGETS tamo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tamo)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${TAMO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${TAMO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/docs/screenshot.png DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tamo/screenshots
        RENAME level_0_7.png)
install(FILES ${manpage} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_PACKAGE_NAME tamo)
set(CPACK_PACKAGE_VENDOR "Tamo developers")
set(CPACK_PACKAGE_CONTACT "Tamo developers <tamo@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game: throw seeds beside a sleeping girl and trace shapes")
set(CPACK_PACKAGE_DESCRIPTION "A sleeping girl dreams beside a board of cells. Tap a column and she throws
the next coloured seed into it; trace touching seeds of one colour into the shape asked for and
they fly to the statues of their colour. Eight levels of world 0, played with the mouse or a
finger; a headless mode plays the game by script or bot.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries it links are found by dpkg-shlibdeps (libcrypto, zlib, the C++ runtime); SDL2
# and SDL_ttf, loaded at their first call (cmake/LateLibraries.cmake), and the fonts it draws
# its texts with are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, libsdl2-ttf-2.0-0, fonts-dejavu-core, fonts-noto-cjk")
include(CPack)

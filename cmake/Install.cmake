# The desktop install: `cmake --install build --prefix DIR` puts the game in DIR/bin, its data
# in DIR/share/tenthwave/assets (which the installed game finds from its own folder, wherever
# it is run from), and the menu entry, icons and AppStream metainfo where desktops look for
# them. `cpack -G DEB` in the build folder makes a Debian package of the same files.

include(GNUInstallDirs)

set(TW_APP_ID "ge.tenthwave.TenthWave")

# The game looks for its data relative to its executable; the path follows the install layout.
file(RELATIVE_PATH tw_installed_assets "/${CMAKE_INSTALL_BINDIR}"
     "/${CMAKE_INSTALL_DATADIR}/tenthwave/assets")
target_compile_definitions(tw_engine PRIVATE TW_INSTALLED_ASSETS="${tw_installed_assets}")

install(TARGETS tenthwave RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/" DESTINATION "${CMAKE_INSTALL_DATADIR}/tenthwave/assets"
        PATTERN "FORMAT.md" EXCLUDE)
install(FILES "${CMAKE_SOURCE_DIR}/packaging/${TW_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_SOURCE_DIR}/packaging/${TW_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# The icons, drawn at build time by our art script from the khinkali sprite.
set(tw_icon_sizes 16 24 32 48 64 128 256 512)
set(tw_icon_dir "${CMAKE_BINARY_DIR}/icons")
set(tw_icons "")
foreach(size ${tw_icon_sizes})
  list(APPEND tw_icons "${tw_icon_dir}/icon-${size}.png")
endforeach()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(OUTPUT ${tw_icons}
  COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/scripts/art/app_icons.py" "${tw_icon_dir}"
          ${tw_icon_sizes}
  DEPENDS "${CMAKE_SOURCE_DIR}/scripts/art/app_icons.py" "${CMAKE_SOURCE_DIR}/scripts/art/sprite_png.py"
          "${CMAKE_SOURCE_DIR}/assets/sprites/khinkali.txt"
  COMMENT "Drawing the game's icons")
add_custom_target(tw_icons ALL DEPENDS ${tw_icons})
foreach(size ${tw_icon_sizes})
  install(FILES "${tw_icon_dir}/icon-${size}.png" RENAME "${TW_APP_ID}.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()

# The Debian package. Its library dependencies are worked out by Debian's own dpkg-shlibdeps
# from the executable; the font the game draws with is a package of its own.
set(CPACK_PACKAGE_NAME "tenthwave")
set(CPACK_PACKAGE_VERSION "1.0.0")
set(CPACK_PACKAGE_VENDOR "The Tenth Wave developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-view action game of ten waves and a boss per level")
set(CPACK_PACKAGE_CONTACT "The Tenth Wave developers <maintainers@tenthwave.invalid>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps sees only what the game links. The sound, picture and text libraries and
# fontconfig are opened on first use (engine/platform/desktop/on_demand_libraries.cpp), so
# they are named here, as is the font the game looks up.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-mixer-2.0-0, libsdl2-image-2.0-0, libsdl2-ttf-2.0-0, libfontconfig1, fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR "DEB")
include(CPack)

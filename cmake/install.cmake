# Where the game finds its assets, and how it is installed and packaged.

# The executable finds its assets from where it is: in this build folder the
# source tree's assets/, installed the data folder beside bin/.
file(RELATIVE_PATH torvik_data_from_bin ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/torvik-parking)
set_property(SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/data/resources.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             TORVIK_BUILD_DIR="${CMAKE_CURRENT_BINARY_DIR}"
             TORVIK_SOURCE_ASSETS="${CMAKE_CURRENT_SOURCE_DIR}/assets"
             TORVIK_DATA_FROM_BIN="${torvik_data_from_bin}")

# cmake --install: the executable, its assets, a desktop entry with its icons,
# the AppStream metainfo and the man page, where a Linux desktop looks for them.
install(TARGETS torvik-parking RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/torvik-parking)
install(FILES packaging/com.torvik.parking.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/com.torvik.parking.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Drawn by scripts/make-sprites.
foreach(size 16 24 32 48 64 128 256)
  install(FILES packaging/icons/${size}x${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME com.torvik.parking.png)
endforeach()
install(FILES packaging/torvik-parking.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# cpack -G DEB (in the build folder): a Debian package of the same files. Its
# library dependencies are computed from the executable by dpkg-shlibdeps. What
# it opens at run time is named by hand: the fonts (by path), and OpenGL and EGL,
# which libepoxy loads when a window or a picture is drawn (they bring Mesa).
set(CPACK_PACKAGE_NAME torvik-parking)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_VENDOR "The Torvik Parking developers")
set(CPACK_PACKAGE_CONTACT "The Torvik Parking developers <games@torvik-parking.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D driving and parking game")
set(CPACK_PACKAGE_DESCRIPTION "A single-player 3D driving and parking game: a garage of six cars, a career of
ten parking levels in a small town scored with up to three stars, and a free drive with coins to collect.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libegl1, libgl1")
set(CPACK_STRIP_FILES ON)
include(CPack)

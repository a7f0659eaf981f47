# The Debian package, made from this build folder by `make deb` (cpack -G DEB):
# build/deb/tunaro_<version>_<arch>.deb. What `cmake --install` puts under the prefix goes
# into the package under /usr; this file adds what Debian asks of a package besides the
# programs, the desktop entry and the icons: manual pages, the changelog and the copyright.
include(GNUInstallDirs)

set(TUNARO_MAINTAINER "Tunaro developers <tunaro@example.org>" CACHE STRING "The package's maintainer")

# Debian keeps manual pages and the changelog gzipped, without a name or a time in the
# header, so that the same source gives the same package.
set(doc_dir ${CMAKE_BINARY_DIR}/package-docs)
set(gzipped)
function(tunaro_gzip source name)
  configure_file(${source} ${doc_dir}/${name} @ONLY)
  add_custom_command(OUTPUT ${doc_dir}/${name}.gz
    COMMAND sh -c "gzip -9n < '${doc_dir}/${name}' > '${doc_dir}/${name}.gz'"
    DEPENDS ${doc_dir}/${name} VERBATIM)
  set(gzipped ${gzipped} ${doc_dir}/${name}.gz PARENT_SCOPE)
endfunction()
tunaro_gzip(${PROJECT_SOURCE_DIR}/data/man/tunaro.1.in en/tunaro.1)
tunaro_gzip(${PROJECT_SOURCE_DIR}/data/man/tunaro.ja.1.in ja/tunaro.1)
tunaro_gzip(${PROJECT_SOURCE_DIR}/data/deb/changelog.in changelog)
add_custom_target(tunaro_docs ALL DEPENDS ${gzipped})

install(FILES ${doc_dir}/en/tunaro.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${doc_dir}/ja/tunaro.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/ja/man1)
install(FILES ${doc_dir}/changelog.gz ${PROJECT_SOURCE_DIR}/data/deb/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tunaro)

# cpack builds nothing itself: `make deb` builds the package's targets, not the tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tunaro)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/deb)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TUNARO_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries come from the binaries (dpkg-shlibdeps); these the binaries cannot name:
# the two fonts the window's layout is measured in, Qt's Japanese texts and the platform
# plugins Qt draws a desktop window with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, qt6-translations-l10n, qt6-qpa-plugins")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ID3 tags from a tune-information file for a numbered MP3 series")
# One line of the control file a line here.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Tunaro reads the Shift-JIS tune-information file (.asx) that a media player"
  "saves for an audio CD, shows the album fields and tune titles for correction"
  "and writes one ID3 tag (ID3v2.3 and ID3v1.1) into every file of a numbered"
  "MP3 series (Track01.mp3, Track02.mp3, ...). It can rename every file after"
  "its tune. The window is in Japanese; tunaro --write does the same without a"
  "display.")
include(CPack)

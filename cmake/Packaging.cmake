# Install rules and the Debian package (scripts/package, CPack's DEB
# generator). The build folder's bin/ stays the developers' installation; a
# package puts the same files in their Debian places:
#   /usr/lib/velunor           the programs, the driver library, the report
#                              template and Config/ (pictures, sounds,
#                              translations, sway recordings): read-only
#   /usr/bin                   the launchers velunor and balvoro-admin
#   /usr/share/...             desktop entry, icons, AppStream metadata,
#                              manual pages, copyright and changelog
#   /usr/lib/udev/rules.d      the balance board's rule
# The package's set-up (packaging/postinst) adds the group velunor and the
# machine's installation folder /var/lib/velunor.

set(VELUNOR_PROGRAM_DESTINATION lib/velunor)
set(VELUNOR_PACKAGING_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/packaging)
set(VELUNOR_PACKAGING_BINARY ${CMAKE_BINARY_DIR}/packaging)
set(VELUNOR_DEB_RELEASE 1)
set(VELUNOR_DEB_VERSION ${PROJECT_VERSION}-${VELUNOR_DEB_RELEASE})
file(MAKE_DIRECTORY ${VELUNOR_PACKAGING_BINARY})

# The icon, drawn by the build in the sizes the icon theme looks for.
set(VELUNOR_ICON_SIZES 48 64 128 256)
add_executable(make-velunor-icon ${VELUNOR_PACKAGING_SOURCE}/make_icon.cpp)
set_target_properties(make-velunor-icon PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VELUNOR_PACKAGING_BINARY})
target_link_libraries(make-velunor-icon PRIVATE Qt6::Gui)
set(VELUNOR_ICONS)
foreach(size ${VELUNOR_ICON_SIZES})
    list(APPEND VELUNOR_ICONS ${VELUNOR_PACKAGING_BINARY}/icons/${size}x${size}/velunor.png)
endforeach()
add_custom_command(OUTPUT ${VELUNOR_ICONS}
    COMMAND make-velunor-icon ${VELUNOR_PACKAGING_BINARY}/icons ${VELUNOR_ICON_SIZES}
    DEPENDS make-velunor-icon
    COMMENT "Drawing the program's icon"
    VERBATIM)

# Manual pages, metadata and changelog carry the version; the manual pages
# and the changelog are gzipped without a time stamp, as Debian wants them.
foreach(name velunor.1 balvoro-admin.1 velunor.metainfo.xml)
    configure_file(${VELUNOR_PACKAGING_SOURCE}/${name} ${VELUNOR_PACKAGING_BINARY}/${name} @ONLY)
endforeach()
configure_file(${VELUNOR_PACKAGING_SOURCE}/changelog.in ${VELUNOR_PACKAGING_BINARY}/changelog.Debian @ONLY)
set(VELUNOR_GZIPPED)
foreach(name velunor.1 balvoro-admin.1 changelog.Debian)
    add_custom_command(OUTPUT ${VELUNOR_PACKAGING_BINARY}/${name}.gz
        COMMAND sh -c "gzip -9n < '${name}' > '${name}.gz'"
        DEPENDS ${VELUNOR_PACKAGING_BINARY}/${name}
        WORKING_DIRECTORY ${VELUNOR_PACKAGING_BINARY}
        VERBATIM)
    list(APPEND VELUNOR_GZIPPED ${VELUNOR_PACKAGING_BINARY}/${name}.gz)
endforeach()
add_custom_target(package_files ALL DEPENDS ${VELUNOR_ICONS} ${VELUNOR_GZIPPED})

# Everything the install rules below take, so that scripts/package builds
# no more than the package needs.
add_custom_target(package_contents)
add_dependencies(package_contents balvoro balvoro-admin steplink-pad steplink-board Steplink
    game_assets translations report_template sway_recordings package_files)

# ---------------------------------------------------------------- install

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS balvoro balvoro-admin steplink-pad steplink-board
    RUNTIME DESTINATION ${VELUNOR_PROGRAM_DESTINATION})
install(TARGETS Steplink
    LIBRARY DESTINATION ${VELUNOR_PROGRAM_DESTINATION} NAMELINK_SKIP
    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES ${VELUNOR_REPORT_TEMPLATE} DESTINATION ${VELUNOR_PROGRAM_DESTINATION})
# What the build lays out in Config/, and nothing a demo or a run added there
# (INI files, labyrinths, logs).
install(DIRECTORY ${VELUNOR_CONFIG_DIR}/ DESTINATION ${VELUNOR_PROGRAM_DESTINATION}/Config
    FILES_MATCHING
        PATTERN "*.bmp" PATTERN "*.wav" PATTERN "*.qm" PATTERN "sway/*.csv")

install(PROGRAMS ${VELUNOR_PACKAGING_SOURCE}/velunor.sh DESTINATION bin RENAME velunor)
install(PROGRAMS ${VELUNOR_PACKAGING_SOURCE}/balvoro-admin.sh DESTINATION bin RENAME balvoro-admin)
install(FILES ${VELUNOR_PACKAGING_SOURCE}/velunor.desktop DESTINATION share/applications)
foreach(size ${VELUNOR_ICON_SIZES})
    install(FILES ${VELUNOR_PACKAGING_BINARY}/icons/${size}x${size}/velunor.png
        DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${VELUNOR_PACKAGING_BINARY}/velunor.metainfo.xml DESTINATION share/metainfo)
install(FILES ${VELUNOR_PACKAGING_BINARY}/velunor.1.gz ${VELUNOR_PACKAGING_BINARY}/balvoro-admin.1.gz
    DESTINATION share/man/man1)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/driver/udev/70-velunor-balance-board.rules
    DESTINATION lib/udev/rules.d)
install(FILES ${VELUNOR_PACKAGING_SOURCE}/copyright ${VELUNOR_PACKAGING_BINARY}/changelog.Debian.gz
    DESTINATION share/doc/velunor)

# ---------------------------------------------------------------- package

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velunor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "Velunor developers <maintainers@users.noreply.c-seed-3053b844.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "balance training games on a pressure platform")
# The synopsis is the summary above; CPack indents these lines and marks
# the empty one as Debian's paragraph break.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Velunor is a balance-training application for clinics. A patient stands on
a pressure platform; its centre of gravity moves the cursor of five small
therapy games. Every trial is stored with the patient, charted in the
patient's history and can be printed as a report.

The package holds the program, the set-up tool balvoro-admin, the driver
library with its simulated platform and the Wii Balance Board, and the
board's udev rule. Therapists of the group velunor share the machine's
installation folder /var/lib/velunor.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${VELUNOR_DEB_RELEASE})
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the binaries link come from dpkg-shlibdeps; what the program
# loads as Qt plug-ins (the database drivers) and the postinst's tool are
# named here, as is the font its pictures are drawn with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "adduser, libqt6sql6-sqlite, libqt6sql6-psql, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${VELUNOR_PACKAGING_SOURCE}/postinst ${VELUNOR_PACKAGING_SOURCE}/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR})
include(CPack)

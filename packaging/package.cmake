# The Debian package (cpack in the build folder makes tunemate_<version>_<arch>.deb) and the
# uninstall record that a `cmake --install` leaves for untune. Included last, so that the
# record follows every other install rule.

# The uninstall record: every file this install put in place, as installed (without DESTDIR),
# one a line, the record itself last. Only a `cmake --install` writes it: the package is made
# from the "tunemate" component alone, and dpkg keeps the record of a package install.
install(CODE "set(tunemate_datadir \"${CMAKE_INSTALL_DATADIR}\")" COMPONENT record)
install(CODE [[
  set(tunemate_destdir "$ENV{DESTDIR}")
  set(tunemate_record "${CMAKE_INSTALL_PREFIX}/${tunemate_datadir}/tunemate/install-record.txt")
  string(LENGTH "${tunemate_destdir}" tunemate_cut)
  set(tunemate_files "")
  foreach(tunemate_file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
    # Each as installed, whether or not the list names it with DESTDIR.
    if(tunemate_cut GREATER 0)
      string(FIND "${tunemate_file}" "${tunemate_destdir}" tunemate_at)
      if(tunemate_at EQUAL 0)
        string(SUBSTRING "${tunemate_file}" ${tunemate_cut} -1 tunemate_file)
      endif()
    endif()
    list(APPEND tunemate_files "${tunemate_file}")
  endforeach()
  list(REMOVE_DUPLICATES tunemate_files)
  list(REMOVE_ITEM tunemate_files "${tunemate_record}")
  list(APPEND tunemate_files "${tunemate_record}")
  list(JOIN tunemate_files "\n" tunemate_lines)
  string(APPEND tunemate_lines "\n")
  message(STATUS "Recording: ${tunemate_destdir}${tunemate_record}")
  file(WRITE "${tunemate_destdir}${tunemate_record}" "${tunemate_lines}")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${tunemate_record}")
  # Installed for real: the desktop learns the new file type and who opens it. The caches these
  # make are the desktop's, not ours, and are not in the record.
  if(NOT tunemate_destdir)
    find_program(tunemate_update_mime update-mime-database)
    find_program(tunemate_update_desktop update-desktop-database)
    if(tunemate_update_mime)
      execute_process(COMMAND ${tunemate_update_mime} "${CMAKE_INSTALL_PREFIX}/${tunemate_datadir}/mime")
    endif()
    if(tunemate_update_desktop)
      execute_process(COMMAND ${tunemate_update_desktop}
                      "${CMAKE_INSTALL_PREFIX}/${tunemate_datadir}/applications")
    endif()
  endif()
]] COMPONENT record)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tunemate)
set(CPACK_PACKAGE_VENDOR "TuneMate")
set(CPACK_PACKAGE_CONTACT "TuneMate developers <tunemate@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "live auto-accompaniment for MIDI keyboards")
set(CPACK_PACKAGE_DESCRIPTION
    "Hold a chord below the split point with the left hand: TuneMate plays a drum
pattern and a four-part combo (piano, strings, brass, bass) that follows the
chord, and passes the melody through, transposed, with harmony notes under it.
It sounds on its built-in General MIDI synthesiser when no MIDI hardware is
there. Accompaniments are kept in Mate files (.TMT).")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};TuneMate;tunemate;/")
# The libraries' packages from the program's own needs (dpkg-shlibdeps), and what it loads
# by name: a General MIDI SoundFont for the built-in synthesiser and Qt's display plugins.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "timgm6mb-soundfont | sf2-soundfont-gm, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# Run by cpack on the packages it has written (CPACK_POST_BUILD_SCRIPTS).
# cpack heads each member of a .deb's ar archive with the mode its file
# had on disk, which the umask chose (664 under umask 002); this writes
# 644 over it, as dpkg-deb does, so that the package's bytes do not depend
# on the umask.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  file(SIZE ${package} end)
  # After the archive's magic "!<arch>\n", each member has a header of 60
  # characters: name 16, time 12, owner 6, group 6, mode 8, size 10, "`\n";
  # its data follows, padded to an even length.
  set(member 8)
  while(member LESS end)
    file(READ ${package} header OFFSET ${member} LIMIT 60)
    string(SUBSTRING "${header}" 40 20 mode_size_end)
    # A regular file's mode, in octal, and the size, each padded with blanks.
    if(NOT mode_size_end MATCHES "^100[0-7][0-7][0-7]  ([0-9]+) *`\n$")
      message(FATAL_ERROR "${package}: no ar member header at byte ${member}: '${header}'")
    endif()
    set(size ${CMAKE_MATCH_1})
    math(EXPR mode "${member} + 40")
    execute_process(COMMAND printf "100644  "
                    COMMAND dd of=${package} bs=1 seek=${mode} conv=notrunc status=none
                    COMMAND_ERROR_IS_FATAL ANY)
    math(EXPR member "${member} + 60 + ${size} + ${size} % 2")
  endwhile()
endforeach()

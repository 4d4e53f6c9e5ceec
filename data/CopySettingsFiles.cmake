# Puts the installed settings files into DST_DIR. The player's own files are
# never replaced: ZD.ini and global.zdc are copied only where they are
# missing. Current.zdc carries the release data, so a newer one replaces it.
#   cmake -DSRC_DIR=<data folder> -DDST_DIR=<program folder> -P CopySettingsFiles.cmake
file(MAKE_DIRECTORY "${DST_DIR}")
foreach(name ZD.ini global.zdc)
  if(NOT EXISTS "${DST_DIR}/${name}")
    file(COPY "${SRC_DIR}/${name}" DESTINATION "${DST_DIR}")
  endif()
endforeach()
if(NOT EXISTS "${DST_DIR}/Current.zdc" OR "${SRC_DIR}/Current.zdc" IS_NEWER_THAN "${DST_DIR}/Current.zdc")
  file(COPY "${SRC_DIR}/Current.zdc" DESTINATION "${DST_DIR}")
endif()

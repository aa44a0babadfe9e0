# SPDX-License-Identifier: MIT
# The English translation holds every text of the window's code, each translated,
# and nothing else. lupdate runs on a copy, so the translation itself is never
# rewritten.
# cmake -DLUPDATE=... -DLRELEASE=... -DTS=... -DSOURCES=DIR -DWORK=DIR -P TranslationCheck.cmake
file(MAKE_DIRECTORY ${WORK})
set(copy ${WORK}/check.ts)
file(COPY_FILE ${TS} ${copy})

execute_process(
    COMMAND ${LUPDATE} -no-obsolete -locations none ${SOURCES} -ts ${copy}
    OUTPUT_VARIABLE updated ERROR_VARIABLE updated RESULT_VARIABLE status)
message("${updated}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed")
endif()
if(updated MATCHES "[Ww]arning")
    message(FATAL_ERROR "lupdate warns about the code's texts")
endif()
if(NOT updated MATCHES "\\(0 new and [0-9]+ already existing\\)")
    message(FATAL_ERROR "texts of the code are missing from the translation")
endif()
if(updated MATCHES "obsolete")
    message(FATAL_ERROR "the translation holds texts the code no longer has")
endif()
file(READ ${TS} committed)
file(READ ${copy} regenerated)
if(NOT committed STREQUAL regenerated)
    message(FATAL_ERROR "the translation differs from what lupdate makes of the code")
endif()

execute_process(
    COMMAND ${LRELEASE} ${TS} -qm ${WORK}/check.qm
    OUTPUT_VARIABLE released ERROR_VARIABLE released RESULT_VARIABLE status)
message("${released}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "lrelease failed")
endif()
if(NOT released MATCHES "\\([0-9]+ finished and 0 unfinished\\)")
    message(FATAL_ERROR "some translations are unfinished")
endif()
if(released MATCHES "untranslated")
    message(FATAL_ERROR "some texts have no translation")
endif()

# SPDX-License-Identifier: MIT
# Installs the browser tests' node modules into DEST from the committed lock file,
# once: again only when the lock file changes.
file(MAKE_DIRECTORY ${DEST})
file(SHA256 ${SOURCE}/package-lock.json lock)
set(stamp ${DEST}/node_modules/.pelloria-lock)
if(EXISTS ${stamp})
    file(READ ${stamp} installed)
    if(installed STREQUAL lock)
        return()
    endif()
endif()
configure_file(${SOURCE}/package.json ${DEST}/package.json COPYONLY)
configure_file(${SOURCE}/package-lock.json ${DEST}/package-lock.json COPYONLY)
execute_process(COMMAND ${NPM} ci --ignore-scripts --no-audit --no-fund
    WORKING_DIRECTORY ${DEST} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "npm ci failed in ${DEST}")
endif()
file(WRITE ${stamp} ${lock})

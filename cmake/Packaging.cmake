# SPDX-License-Identifier: MIT
# The Debian package: `cmake --build --preset release --target package`, or `make package`.
set(PELLORIA_MAINTAINER "Pelloria maintainers <maintainers@pelloria.example>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelloria)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Pelloria developers")
set(CPACK_PACKAGE_CONTACT ${PELLORIA_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "predator-prey ecosystem simulation")
set(CPACK_PACKAGE_DESCRIPTION "\
Pelloria simulates a small predator-prey ecosystem in a rectangular arena and
charts both populations over time. Green PBOWLs wander and breed; red CBOWLs
lose life, eat the PBOWLs they touch and breed when well fed.

The window, in Japanese, starts, stops and resets the run and edits its ten
settings. The headless runner ${PELLORIA_SIM_PROGRAM} repeats a run exactly from its
clock start and sweeps settings over many runs, writing CSV, JSON and PNG.
The Python module pelloria runs the same model from python3.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${PELLORIA_MAINTAINER})
# dpkg-shlibdeps adds the libraries; these are read at run time, not linked.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, qt6-translations-l10n")
# The Python module is built for one minor version of Python 3.
if(PELLORIA_PYTHON_MODULE)
    math(EXPR PELLORIA_PYTHON_NEXT "${Python3_VERSION_MINOR} + 1")
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS
        ", python3 (>= ${Python3_VERSION_MAJOR}.${Python3_VERSION_MINOR}~)"
        ", python3 (<< ${Python3_VERSION_MAJOR}.${PELLORIA_PYTHON_NEXT}), python3-numpy")
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS python3-pandas)
endif()
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)

#!/bin/bash
# makensis making 64-bit installers: CPack's NSIS generator runs it (CPACK_NSIS_EXECUTABLE) in
# place of makensis, whose default stub is 32-bit and cannot start where only 64-bit Windows
# programs run (wine64 alone).
exec makensis -X"Target amd64-unicode" "$@"

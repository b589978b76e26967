# Copies one public header from src/ to the staged include tree, with its includes of the
# other public layers written under kalpore2/: "model/path_inputs.h" becomes
# "kalpore2/model/path_inputs.h", so that a user's build needs only the one include
# folder and the layers' short folder names stay out of its include path.
#   cmake -DSOURCE=... -DTARGET=... -DLAYERS="model;engine;..." -P stage_header.cmake
file(READ "${SOURCE}" text)
string(REPLACE ";" "|" layers "${LAYERS}")
string(REGEX REPLACE "#include \"(${layers})/" "#include \"kalpore2/\\1/" text "${text}")
file(WRITE "${TARGET}.new" "${text}")
file(COPY_FILE "${TARGET}.new" "${TARGET}" ONLY_IF_DIFFERENT)
file(REMOVE "${TARGET}.new")

# How the demo's code reaches its imports here: every call and every datum through its
# GOT slot, with no PLT and no copy of a library's data.
set(OMBRIVEL_PACKED_CALLS -fno-pie -fno-plt -mno-direct-extern-access)

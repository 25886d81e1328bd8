// The numbers that the model (model.h, C++) and the unpacker (unpack.S and decode.S,
// assembly) share. Macros, so that the assembler can read them too.
#pragma once

#define MODEL_TABLE_BITS 22         // contexts in the table: 2^bits, two one-byte counts each
#define MODEL_HISTORY 8             // zero bytes before the image, for its first bytes
#define MODEL_MULTIPLIER 0x9E3779B1 // odd: the hash's mixing step
#define MODEL_MAX_IMAGE 0xFFFF      // the largest image: its size is two bytes

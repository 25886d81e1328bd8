// The numbers that the model (model.h, C++) and the unpacker (unpack.S and decode.S,
// assembly) share. Macros, so that the assembler can read them too.
#pragma once

#define MODEL_TABLE_BITS 22         // contexts in the table: 2^bits, two one-byte counts each
#define MODEL_HISTORY 8             // zero bytes before the image, for its first bytes
#define MODEL_MULTIPLIER 0x9E3779B1 // odd: the hash's mixing step
#define MODEL_MAX_IMAGE 0xFFFF      // the largest image: its size is two bytes
#define MODEL_MAX_MODELS 16         // models in a header at most
#define AARCH64_RECORDS (16 * MODEL_MAX_MODELS) // the AArch64 decoder's room below the table

// The header, just before the coded bits, all single bytes so that it needs no
// alignment: the image's size, the code's range (its first byte, and the byte after it
// or, for a processor offered OFFER_CODE_LENGTH, its length), each two bytes, low byte
// first; then each model's shift byte and mask, in that order (MODEL_SHIFT, MODEL_MASK).
#define HEADER_SIZE 0
#define HEADER_CODE_START 2
#define HEADER_CODE_BOUND 4
#define HEADER_MODELS 6
#define MODEL_SHIFT 0
#define MODEL_MASK 1
// In a shift byte: bit 7 set on the last model's; bit 6 set where the model's context
// has the byte's position in its 32-bit word, inside the code; the shift in bits 0-2.
#define SHIFT_LAST_BIT 7
#define SHIFT_WORD_BIT 6
#define SHIFT_BITS 0x07

// What the packer may do with an image for each processor, and so what that processor's
// decoder undoes or knows; the packer chooses among these per image, and the decoders
// assemble only their own.
#define OFFER_ABSOLUTE_CALLS 1 // call and RIP-relative displacements made absolute
#define OFFER_WORD_POSITION 2  // contexts with the byte's position in its word
#define OFFER_OPCODE_FIRST 4   // each word's bytes stored high byte first
#define OFFER_CODE_LENGTH 8    // the code's range as its start and length, not its end
#define OFFERED_X86_64 (OFFER_ABSOLUTE_CALLS)
#define OFFERED_AARCH64 (OFFER_WORD_POSITION | OFFER_OPCODE_FIRST | OFFER_CODE_LENGTH)
// Whether code that the unpacker decodes may run only inside the header's code range: the
// AArch64 decoder makes that range visible to instruction fetches, which do not see what
// it wrote otherwise; an x86-64 processor fetches what it has written.
#define RUNS_IN_RANGE_X86_64 0
#define RUNS_IN_RANGE_AARCH64 1
#if defined(__x86_64__)
#define OFFERED OFFERED_X86_64
#define RUNS_IN_RANGE RUNS_IN_RANGE_X86_64
#elif defined(__aarch64__)
#define OFFERED OFFERED_AARCH64
#define RUNS_IN_RANGE RUNS_IN_RANGE_AARCH64
#endif

// decode_keeping_registers(image, payload, table): decode.S takes the C arguments as
// they come and keeps x18 up; its return value, the end of the image, is the C one.
// This only keeps the return address across the call.
    .text
    .globl decode_keeping_registers
decode_keeping_registers:
    stp x29, x30, [sp, #-16]!
    bl decode
    ldp x29, x30, [sp], #16
    ret

    .section .note.GNU-stack, "", %progbits

/* The unpacker's layout: one segment, from the headers on, that the kernel maps with
   the payload the packer appends to the file; then room for that payload, then the
   decoder's tables, which cost nothing in the file. */
ENTRY(_start)

PHDRS {
  all PT_LOAD FILEHDR PHDRS FLAGS(7);
}

SECTIONS {
  . = 0x10000 + SIZEOF_HEADERS;
  .text : { *(.text.start) *(.text .text.*) } :all
  payload = .;
  . = . + 0x10000;
  .bss : { *(.bss .bss.*) *(COMMON) } :all

  /DISCARD/ : { *(.note*) *(.comment) *(.eh_frame*) }
}

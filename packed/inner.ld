/* The packed demo's layout: code and constants in one read-only segment behind the
   headers, everything written in a second one. The dynamic tables come last, after the
   GOT: the trimmer writes the few it keeps there and empties the rest, and the zeros
   they leave at the end of the file are cut. */
ENTRY(_start)

PHDRS {
  interp PT_INTERP;
  code PT_LOAD FILEHDR PHDRS FLAGS(5);
  data PT_LOAD FLAGS(6);
  dynamic PT_DYNAMIC;
  stack PT_GNU_STACK FLAGS(6);
}

SECTIONS {
  . = 0x400000 + SIZEOF_HEADERS;
  .interp : { *(.interp) } :code :interp
  .text : { *(.text.start) *(.text .text.*) } :code
  .rodata : { *(.rodata .rodata.*) }

  /* The same file offset a page further on, as large a page as the processor's kernels
     may use (4 KiB on x86-64, 64 KiB on AArch64): no padding in the file. */
  . = . + CONSTANT(MAXPAGESIZE);
  .dynamic : { *(.dynamic) } :data :dynamic
  .init_array : {
    __init_array_start = .;
    KEEP(*(.init_array .init_array.*))
    __init_array_end = .;
  } :data
  .data : { *(.data .data.*) }
  .got : { __got_start = .; *(.got) __got_end = .; }
  .dynsym : { *(.dynsym) }
  .dynstr : { *(.dynstr) }
  .rela.dyn : { *(.rela.dyn .rela.*) }
  .got.plt : { *(.got.plt) }
  .gnu.version : { *(.gnu.version) }
  .gnu.version_r : { *(.gnu.version_r) }
  .gnu.hash : { *(.gnu.hash) }
  .bss : { *(.bss .bss.*) *(COMMON) }

  /DISCARD/ : { *(.note*) *(.comment) *(.eh_frame*) }
}

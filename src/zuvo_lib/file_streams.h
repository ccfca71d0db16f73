#pragma once

#include "tqv_basics/pointers.h"
#include "zuvo_lib/streams.h"

// Streams over the C library's files, with no file open yet. Only regular files can be read.
ownership_pointer<tqv_read_file_stream> CreateReadFileStream();
ownership_pointer<tqv_write_file_stream> CreateWriteFileStream();

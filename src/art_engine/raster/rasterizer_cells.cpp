// AGG's store of a rasteriser's cells, built once for all the raster's rasterisers, without vector registers
// (see the build). The store adds to the fields of its current cell one at a time, then copies the cell out
// whole; made of one vector load, that copy cannot take the values that the additions are still writing and
// waits for them to reach the cache, once for every cell. Word by word, each load takes its value at once.

#include <agg_rasterizer_scanline_aa_nogamma.h>

template class agg::rasterizer_cells_aa<agg::cell_aa>;

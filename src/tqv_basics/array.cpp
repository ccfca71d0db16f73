#include "tqv_basics/array.h"

tqv_string GetArrayDescription(int NumberOfElements, int ReservedSize) {
    return tqv_string("array with ") + NumberOfElements + " elements (space reserved=" + ReservedSize + ")";
}

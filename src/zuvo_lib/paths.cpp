/*
 * Splits and joins paths purely as text, around their last separator, without asking the file
 * system whether anything exists.
 */
#include "zuvo_lib/paths.h"

#include "tqv_basics/numbers.h"

namespace {

int FindFileNameStart(const tqv_string& Path) {
    return MaxVal(Path.FindLastCharacter('/'), Path.FindLastCharacter('\\')) + 1;
}

} // namespace

path_parts SplitPath(const tqv_string& Path) {
    // For "a/b.txt" Start is 2 and Dot is 1, which gives "a/", "b.txt", "b" and "txt".
    const int Start = FindFileNameStart(Path);
    const tqv_string FileName = Path.GetAfterIndex(Start - 1);
    const int Dot = FileName.FindLastCharacter('.');
    const int StemLength = Dot < 0 ? FileName.GetLength() : Dot;
    return {Path.Left(Start), FileName, FileName.Left(StemLength), FileName.GetAfterIndex(StemLength)};
}

tqv_string JoinPath(const tqv_string& Folder, const tqv_string& FileName) {
    return Folder + (FindFileNameStart(Folder) == Folder.GetLength() ? "" : "/") + FileName;
}

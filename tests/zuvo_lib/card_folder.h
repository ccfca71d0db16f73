#pragma once

#include "support/base/temporary_folder.h"

#include <gtest/gtest.h>

/// A fresh folder, and the name of a document in it.
struct card_folder : testing::Test {
    temporary_folder Folder;
    const tqv_string Card = Folder / "card.zuvo";
};

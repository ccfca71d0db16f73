#pragma once

#include "support/art/documents.h"
#include "support/art/pictures.h"
#include "support/editor/editor_driver.h"
#include "support/raster/pixels.h"

/// An editor of 1000 by 700 pixels with an empty document. A test fails when an internal error is reported.
class editor_test : public testing::Test, public editor_driver {
protected:
    void SetUp() override { Start(); }

    /// For EXPECT_TRUE: whether the partial redraws so far have left the window as a full one would.
    testing::AssertionResult WindowIsUpToDate(int Tolerance = 0);
    /// The same, where a pixel may also differ by what a rendering that the cache reuses a hair off changes.
    testing::AssertionResult WindowIsUpToDateAllowingReuse(int Tolerance);

    /// Set by a test that provokes internal errors.
    bool ExpectsErrors = false;

private:
    void AfterTick() override;
};

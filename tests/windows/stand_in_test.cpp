/*
 * Compares both lists of measures by position, so they must hold the same names in the same order.
 */
#include "windows/measures.h"

#include <gtest/gtest.h>

TEST(stand_in, HasTheSystemsConstantsAndRecordSizes) {
    ASSERT_EQ(StandInMeasures.size(), SystemMeasures.size());
    for (std::size_t I = 0; I < StandInMeasures.size(); ++I)
        EXPECT_EQ(StandInMeasures[I].Value, SystemMeasures[I].Value) << StandInMeasures[I].Name;
    EXPECT_GT(StandInMeasures.size(), 200u);
}

#pragma once

#include "metrics/DesignMetrics.h"

#include <gtest/gtest.h>

/** Sets the process-wide metrics to the reverb's design (692 × 330 on a wide
    display) at the given editor height, and restores the load-time values after
    each test so no test sees another's sizes. */
class ReverbMetricsFixture : public ::testing::Test
{
protected:
    static constexpr float designWidth = 692.0f;
    static constexpr float designHeight = 330.0f;

    void SetUp() override { useReverbDesignAt (designHeight); }
    void TearDown() override { DesignMetrics::get().reset(); }

    static void useReverbDesignAt (float editorHeight)
    {
        auto& metrics = DesignMetrics::get();
        metrics.reset();
        metrics.setReference (designWidth, designHeight, 1, false, 1920.0f);
        metrics.setCurrentHeight (editorHeight);
    }
};

#pragma once
// Runs a piece of code and returns what it printed on standard output.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

template <class Fn>
std::string captureStdout(Fn fn)
{
    fflush(stdout);
    testing::internal::CaptureStdout();
    fn();
    fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

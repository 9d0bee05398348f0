// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Drives.h"

#include <gtest/gtest.h>

using namespace lexfold::platform;

namespace {

// The "\040" in a mount point stands for a space. "/home" is mounted twice, "/dev/sda3" being the
// later entry.
const char *kTable = "proc /proc proc rw 0 0\n"
                     "sysfs /sys sysfs rw 0 0\n"
                     "/dev/sdb1 /media/usb\\040stick vfat rw 0 0\n"
                     "tmpfs /run tmpfs rw 0 0\n"
                     "tmpfs /dev/shm tmpfs rw 0 0\n"
                     "/dev/sda1 / ext4 rw 0 0\n"
                     "/dev/sda2 /home ext4 rw 0 0\n"
                     "/dev/sda3 /home xfs rw 0 0\n"
                     "tmpfs /tmp tmpfs rw 0 0\n";

// Only four volumes come out, "/" first. The "/home" drive takes the later mount's device and
// type, and "/run" and "/dev/shm" are left out while "/tmp" stays.
TEST(Drives, ParsesVolumesRootFirst)
{
    const auto drives = parseMountTable(kTable);
    ASSERT_EQ(drives.size(), 4u);
    EXPECT_EQ(drives[0], (Drive{"/", "/dev/sda1", "ext4"}));
    EXPECT_EQ(drives[1].root, "/media/usb stick");
    EXPECT_EQ(drives[2], (Drive{"/home", "/dev/sda3", "xfs"}));
    EXPECT_EQ(drives[3].root, "/tmp");
}

// A root matches only on whole path components, so "/homework" falls to "/" and not to "/home".
TEST(Drives, DriveOfPathIsTheLongestRoot)
{
    const auto drives = parseMountTable(kTable);
    EXPECT_EQ(drives[driveOf(drives, "/home/me/x")].root, "/home");
    EXPECT_EQ(drives[driveOf(drives, "/homework")].root, "/");
    EXPECT_EQ(drives[driveOf(drives, "/media/usb stick")].root, "/media/usb stick");
    EXPECT_EQ(drives[driveOf(drives, "/")].root, "/");
}

// The real machine's mount table must yield "/" as its first drive.
TEST(Drives, MachineHasRootFirst)
{
    const auto drives = listDrives();
    ASSERT_FALSE(drives.empty());
    EXPECT_EQ(drives.front().root, "/");
}

} // namespace

#pragma once

#include "PictureLibrary.h"

namespace Pictures
{
// One function per group of pictures; each group lives in its own file of this folder.
void addFramePictures (Catalogue&);
void addKestrelPictures (Catalogue&);
void addVelocityCurvePictures (Catalogue&);

inline void addAllPictures (Catalogue& c)
{
    addFramePictures (c);
    addKestrelPictures (c);
    addVelocityCurvePictures (c);
}
} // namespace Pictures

#pragma once
// How far from its origin any pose of a skeleton can reach, worked out once
// from the data: drawing skips a figure whose reach lies off screen without
// posing it. Every key blends linearly between its neighbours and crossfades
// are weighted sums too, so a bone's offset from its parent never gets longer
// than its longest keyed one, nor its scale larger than its largest keyed one;
// rotations do not change lengths. The reach is the longest chain of those,
// plus the farthest corner of any attachment any skin gives a slot.
namespace engine {

class SkeletonData;

/// A radius, in skeleton units, that holds every attachment of every pose of data.
float SkeletonReach(const SkeletonData& data);

}  // namespace engine

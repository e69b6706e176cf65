// Placeholder so that an empty library folder still builds.

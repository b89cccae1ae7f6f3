# Sources compiled on their own in a unity build: each would keep, in its anonymous namespace, a
# helper or constant of the same name as another source of its folder has. None at present: a clash
# is mended by a name that says what the helper is, or by one helper that both sources share.
set(VORN_UNITY_SKIPS
)

# Read by cpack before it packages (CPACK_PROJECT_CONFIG_FILE). cpack takes
# the time stamps of the archives it writes from SOURCE_DATE_EPOCH in its
# own environment, and their time of writing without it: give it the time
# that cmake settled on, unless it is set where cpack runs.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  set(ENV{SOURCE_DATE_EPOCH} ${CPACK_MOTION_PLAN_SOURCE_DATE_EPOCH})
endif()

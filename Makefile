# The two commands of the README. Each installs what is missing, then builds.
#
# By default one build serves `make run`, `make test` and .ci/run: build type
# Release (optimised, no debug information), compiled by clang in unity
# batches, generated for Ninja and linked by lld, into build/. Clang takes
# about 40 % of GCC's CPU time on this code, most of the difference in
# loading the precompiled headers; Ninja spends a sixth less CPU than Make
# between the compiles; batches of sources read the Qt and GoogleTest headers
# once per batch (docs/ARCHITECTURE.md).
#
# DEBUG=1: build type Debug (-g, no optimisation), compiled by GCC, whose debug
# information gdb and valgrind read, one object per source (an edit rebuilds
# one file), into build-debug/.
#
# BUILD_TYPE=CI: the unoptimised clang build, the quickest to compile (give
# it its own BUILD folder). A folder made for another build is refused
# (scripts/configure), never half reused.
ifeq ($(DEBUG),1)
BUILD ?= build-debug
BUILD_TYPE ?= Debug
COMPILER ?= g++
UNITY ?= OFF
else
BUILD ?= build
BUILD_TYPE ?= Release
COMPILER ?= clang++
UNITY ?= ON
endif
GENERATOR ?= Ninja
JOBS ?= $(shell nproc)
# scripts/test prints what these took at its end.
TIMING = $(BUILD)/timing.txt

.PHONY: build run test clean

build:
	bash scripts/configure --check $(BUILD) $(BUILD_TYPE) $(COMPILER) $(GENERATOR) $(UNITY)
	@mkdir -p $(BUILD) && rm -f $(TIMING)
	bash scripts/timed $(TIMING) bootstrap bash scripts/bootstrap
	bash scripts/timed $(TIMING) build sh -c '\
	  bash scripts/configure $(BUILD) $(BUILD_TYPE) $(COMPILER) $(GENERATOR) $(UNITY) && \
	  cmake --build $(BUILD) -j $(JOBS)'

run: build
	bash scripts/run-service $(BUILD)

test: build
	bash scripts/test $(BUILD)

clean:
	rm -rf $(BUILD)

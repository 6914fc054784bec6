# make run   install what is missing, build, start sarvelo
# make test  install what is missing, build, run every test
# make install [PREFIX=/usr/local] [DESTDIR=...]  build, then install the programs
# make deb   build, then the Debian package (in the build folder)
.PHONY: all setup build run test unit asan e2e fuzz bench clean install deb

BUILD ?= build
JOBS ?= 2
PREFIX ?= /usr/local

all: build

setup:
	@scripts/setup

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: setup $(BUILD)/build.ninja
	ninja -C $(BUILD) -j$(JOBS)

run: build
	@scripts/run-sarvelo $(BUILD)

test: build
	@scripts/test-all $(BUILD)

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

deb: build
	cd $(BUILD) && cpack -G DEB

bench: setup
	@scripts/setup --bench
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release
	ninja -C build-bench -j$(JOBS)

clean:
	rm -rf build build-asan build-fuzz build-bench

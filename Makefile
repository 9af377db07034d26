# The two commands of the README, and a plain build.
#   make play   install what is missing, build, start the game
#   make test   install what is missing, build, run every test
#   make build  only build
#   make package  build the Debian package build/skarnel_<version>_<arch>.deb
#   make web    the browser build in build/web (README: "Play in a browser")
PRESET ?= release
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc)

.PHONY: play test build deps configure package web

deps:
	@scripts/install-deps

configure:
	@test -f $(BUILD_DIR)/build.ninja || cmake --preset $(PRESET)

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)
	@ln -sf $(PRESET)/skarnel build/skarnel

play: deps build
	build/skarnel $(ARGS)

test: deps build
	@scripts/run-tests $(BUILD_DIR)

package: deps build
	@cd $(BUILD_DIR) && cpack -G DEB

# The browser build: its packages, the libraries built once from Debian's
# source packages (cached under build/web-libs), then the page.
web:
	@scripts/install-deps web
	@scripts/build-web-libs >/dev/null
	@test -f build/web/build.ninja || NODE_PATH=/usr/share/nodejs cmake --preset web >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build build/web -j $(JOBS)
